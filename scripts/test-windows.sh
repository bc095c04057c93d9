#!/usr/bin/env bash
# Placeholder until the Windows build lands.
echo "=== windows: not yet built"
