#pragma once
// Breaking a stale hold: a desk that was lost or reinstalled leaves its files marked and
// recorded for good. After two questions (Cancel the default) the mark is lifted and the
// record removed, and nothing else is written. The holder's desk, if it ever comes back,
// finds the source writable, and its warning about a removed mark stands between it and
// an overwrite. Never on a file this desk holds itself (that is a discard), nor on a file
// open in an office program.

#include <string>

#include "ops/ports.h"
#include "store/include_list.h"

namespace ruduvive {

enum class BreakOutcome { kBroken, kDeclined, kRefused, kNotThere };

// `ownRows`: the rows of this desk, whose sources it will not break. Every outcome but
// kDeclined has been told. Never ends the process.
BreakOutcome BreakHold(MessagePort& boxes, const std::string& path, const IncludeList& ownRows);

}  // namespace ruduvive
