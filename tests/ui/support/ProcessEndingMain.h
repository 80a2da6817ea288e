// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/feedback/ProcessEnd.h"

#include <QTest>

// main() for a test process that may play sounds: the test's own entry
// (int entry(int argc, char* argv[])), then the process ends as the game
// does, past the sound engine's exit-time teardown.
#define QUORVANE_MAIN_ENDING_PROCESS(entry)                                                                            \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        quorvane::endProcess(entry(argc, argv));                                                                       \
    }

// QTEST_MAIN with the application type given, ended the same way.
#define QUORVANE_TEST_MAIN_ENDING_PROCESS(Application, TestObject)                                                     \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        int status = 0;                                                                                                \
        {                                                                                                              \
            Application app(argc, argv);                                                                               \
            TestObject test;                                                                                           \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            status = QTest::qExec(&test, argc, argv);                                                                  \
        }                                                                                                              \
        quorvane::endProcess(status);                                                                                  \
    }
