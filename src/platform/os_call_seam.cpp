/*
 * Lets calls made through the OS call table be failed, accompanied by an action or recorded. An
 * active table entry asks BeforeCall for a verdict, then reports to AfterCall, which runs the
 * actions put off until then. Traps, the recording and the paths of open handles share one state
 * under one mutex, while an atomic counter lets idle entries skip all of it.
 */
#include "platform/os_call_seam.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace platform::seam {
namespace {

struct Trap {
  int id = 0;
  CallMatch match;
  int error = 0;
  When when = When::kBefore;
  std::function<void()> action;
  // Counts matching calls, whether or not the trap fires on them.
  int seen = 0;
  bool fired = false;
};

struct State {
  std::mutex mutex;
  std::set<std::string, std::less<>> calls;  // the names of the table's entries
  std::vector<Trap> traps;
  int nextId = 1;
  bool recording = false;
  std::vector<RecordedCall> recorded;
  std::map<std::intptr_t, std::string> openPaths;
  std::vector<std::function<void()>> dueAfter;
};

// Built on first use, so entries that register during static initialisation find it ready.
State& TheState() {
  static State state;
  return state;
}

// Traps set plus one while recording; the tables look at nothing else while it is 0.
std::atomic<int> activity{0};

bool Matches(const CallMatch& match, const char* call, const std::string& subject) {
  if (match.call != "*" && match.call != call) return false;
  // An empty part is found in every subject, so it matches calls without a known path too.
  return subject.find(match.subjectPart) != std::string::npos;
}

}  // namespace

void RegisterCall(const char* call) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  state.calls.insert(call);
}

bool IsCall(const std::string& call) {
  MakeTheTable();  // outside the lock: its entries register themselves
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  return state.calls.count(call) != 0;
}

int SetTrap(const CallMatch& match, int error, When when, std::function<void()> action) {
  // IsCall takes the same non-recursive mutex, so it must run before the lock below.
  if (match.call != "*" && !IsCall(match.call)) return kNoSuchCall;
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  Trap trap;
  trap.id = state.nextId++;
  trap.match = match;
  trap.error = error;
  trap.when = when;
  trap.action = std::move(action);
  state.traps.push_back(std::move(trap));
  ++activity;
  return state.traps.back().id;
}

void RemoveTrap(int id) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  for (auto it = state.traps.begin(); it != state.traps.end(); ++it) {
    if (it->id == id) {
      state.traps.erase(it);
      // Lowered only when a trap was really erased; an unknown or repeated id leaves the count
      // balanced.
      --activity;
      return;
    }
  }
}

bool TrapFired(int id) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  for (const Trap& trap : state.traps) {
    if (trap.id == id) return trap.fired;
  }
  return false;
}

void StartRecording() {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  // Counted once, however often recording is restarted; a restart drops what was recorded so far.
  if (!state.recording) ++activity;
  state.recording = true;
  state.recorded.clear();
}

std::vector<RecordedCall> StopRecording() {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  if (state.recording) --activity;
  state.recording = false;
  return std::move(state.recorded);
}

void ArmKillFromEnvironment() {
  const char* nth = std::getenv(kKillAtCallVariable);
  if (nth == nullptr) return;
  const int at = std::atoi(nth);
  if (at < 1) return;
  // Error 0 makes the trap run its action instead of failing the call.
  SetTrap({"*", at, ""}, 0, When::kBefore, [] { KillThisProcess(); });
}

bool Active() { return activity.load(std::memory_order_relaxed) != 0; }

Verdict BeforeCall(const char* call, const std::string& subject) {
  State& state = TheState();
  Verdict verdict;
  std::vector<std::function<void()>> dueNow;
  {
    std::lock_guard lock(state.mutex);
    // Noted before the traps are judged, so a call that a trap fails is recorded too.
    if (state.recording) state.recorded.push_back({call, subject});
    for (Trap& trap : state.traps) {
      if (!Matches(trap.match, call, subject)) continue;
      // The count rises first. With nth 3, calls one and two pass, the third fires and the fourth
      // passes again; nth 0 fires on every match.
      if (++trap.seen != trap.match.nth && trap.match.nth != 0) continue;
      trap.fired = true;
      if (trap.error != 0) {
        // Where several failing traps fire on one call, the last one set gives the error.
        verdict = {true, trap.error};
      } else if (trap.action) {
        (trap.when == When::kBefore ? dueNow : state.dueAfter).push_back(trap.action);
      }
    }
  }
  // Outside the lock: an action may well touch files, even through the table.
  for (auto& action : dueNow) action();
  return verdict;
}

void AfterCall(const char*, const std::string&) {
  State& state = TheState();
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state.mutex);
    // Emptied before the actions run, so an action that itself calls through the table does not
    // set them off again.
    due.swap(state.dueAfter);
  }
  for (auto& action : due) action();
}

void NoteOpened(std::intptr_t handle, const std::string& path) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  // Overwrites an older path, as the system reuses handle numbers.
  state.openPaths[handle] = path;
}

void NoteClosed(std::intptr_t handle) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  state.openPaths.erase(handle);
}

std::string PathOfHandle(std::intptr_t handle) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  auto found = state.openPaths.find(handle);
  // A handle opened while the seam was inactive was never noted and gives an empty path.
  return found == state.openPaths.end() ? std::string() : found->second;
}

}  // namespace platform::seam
