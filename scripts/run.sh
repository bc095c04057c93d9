#!/usr/bin/env bash
echo "The desktop window is not built yet." >&2
exit 1
