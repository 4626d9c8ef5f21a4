// <windows.h> for the program's Windows files, with the shell's API that
// WIN32_LEAN_AND_MEAN leaves out (ShellExecuteW). Its MessageBox macro
// would rename the program's own MessageBox (shell.hpp) in these files.
#pragma once

// Each needs the one before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#undef MessageBox
