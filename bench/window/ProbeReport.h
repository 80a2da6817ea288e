// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameStatistics.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace quorvane {

// What a measuring process hands back to the launcher: one line per figure,
// "quorvane-bench <key> <value>", written at once so that the figures taken
// before a failure survive it. The launcher reads them back with parse().
class ProbeReport {
public:
    static void add(const std::string& key, double value);
    // key.frames, key.median, key.p95, key.worst, key.cpu (mean CPU per
    // frame), key.sync and key.render (medians).
    static void add(const std::string& key, const FrameStatistics& statistics);
    // A text, such as the renderer's name, for the launcher to print.
    static void note(const std::string& key, const QString& text);
    // A line for the launcher to pass on as a failure.
    static void fail(const QString& what);
    // The process's peak resident memory so far, in MiB, as key. With
    // QUORVANE_BENCH_SMAPS_DIR set, its mappings are copied there too.
    static void addPeakMemory(const std::string& key);

    struct Parsed {
        std::map<std::string, double> values;
        std::map<std::string, QString> notes;
        QStringList failures;
    };
    static Parsed parse(const QByteArray& output);
};

} // namespace quorvane
