// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>

namespace quorvane {

// This process's resident memory as the kernel counts it (VmRSS), for the
// window benchmarks and the tests that watch a long session's memory.
class ResidentMemory {
public:
    // In MiB; zero where /proc cannot be read.
    static double currentMiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        return 0;
    }
};

} // namespace quorvane
