// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProbePace.h"

#include "support/WaitBound.h"

namespace quorvane {

namespace {

// One flag for the whole process, false until setSmoke() is called; main() sets it before any
// probe or the runner starts.
bool smokeRun = false;

} // namespace

void ProbePace::setSmoke(bool smoke)
{
    smokeRun = smoke;
}

bool ProbePace::isSmoke()
{
    return smokeRun;
}

int ProbePace::giveUpMilliseconds()
{
    return smokeRun ? testing::waitMilliseconds() : 20000;
}

int ProbePace::idleMilliseconds()
{
    return smokeRun ? 1000 : 10000;
}

} // namespace quorvane
