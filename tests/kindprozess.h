#pragma once

// Tests that lower the process's own limits run in a child process of the
// test program, so that the limits end with it.

#include <QString>

#include <cstdint>

// Runs the named test of this program in a child with the environment
// variable set to wert and expects it to pass.
void Im_Kindprozess(const char* variable, const QString& wert, const QString& test, int millisekunden = 120'000);

// The bytes of the figure at that place of /proc/self/statm, counted from 0:
// 0 the whole mapped size, 5 data and stack.
std::uint64_t Statm_Bytes(int feld);
