// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProbeReport.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace quorvane {

namespace {

// The space at the end keeps the three kinds apart: a note or failure line has a hyphen where this
// prefix has its space, so parse() cannot take one for a figure.
constexpr const char* prefix = "quorvane-bench ";
constexpr const char* failurePrefix = "quorvane-bench-failure ";
constexpr const char* notePrefix = "quorvane-bench-note ";

} // namespace

void ProbeReport::add(const std::string& key, double value)
{
    // Flushed each time because stdout is fully buffered when it is a pipe, and a crash would lose
    // what is still in the buffer.
    std::printf("%s%s %.6f\n", prefix, key.c_str(), value);
    std::fflush(stdout);
}

void ProbeReport::add(const std::string& key, const FrameStatistics& statistics)
{
    // The launcher's frameLine() looks these endings up by name, so a change here needs the same
    // change there.
    add(key + ".frames", statistics.frames);
    add(key + ".median", statistics.medianMs);
    add(key + ".p95", statistics.p95Ms);
    add(key + ".worst", statistics.worstMs);
    add(key + ".cpu", statistics.meanCpuMs);
    add(key + ".sync", statistics.medianSyncMs);
    add(key + ".render", statistics.medianRenderMs);
}

void ProbeReport::note(const std::string& key, const QString& text)
{
    std::printf("%s%s %s\n", notePrefix, key.c_str(), qPrintable(text));
    std::fflush(stdout);
}

void ProbeReport::fail(const QString& what)
{
    std::printf("%s%s\n", failurePrefix, qPrintable(what));
    std::fflush(stdout);
}

void ProbeReport::addPeakMemory(const std::string& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    // The kernel gives this value in kB: "VmHWM:  307200 kB" is cut to "307200 kB", then to
    // 307200, and becomes 300 MiB. Where the file cannot be opened, no figure is written and the
    // launcher sees it as not measured.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            add(key, line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0);
    // For finding where the memory goes: the mappings as they stand at each
    // stage, one file per stage and process.
    const QString mappingsFolder = qEnvironmentVariable("QUORVANE_BENCH_SMAPS_DIR");
    if (mappingsFolder.isEmpty())
        return;
    QFile mappings(QStringLiteral("/proc/self/smaps"));
    // The process id in the name keeps repeated runs of a probe from writing over each other's
    // copies.
    QFile copy(QStringLiteral("%1/%2.%3.smaps")
                   .arg(mappingsFolder, QString::fromStdString(key))
                   .arg(QCoreApplication::applicationPid()));
    if (mappings.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(mappings.readAll());
}

ProbeReport::Parsed ProbeReport::parse(const QByteArray& output)
{
    Parsed parsed;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(failurePrefix)) {
            parsed.failures.append(QString::fromUtf8(line.mid(int(qstrlen(failurePrefix)))));
        } else if (line.startsWith(notePrefix)) {
            // Only the first space separates, so a note's text may hold spaces itself. A line
            // without a key or without a space is dropped.
            const QByteArray rest = line.mid(int(qstrlen(notePrefix)));
            const int space = int(rest.indexOf(' '));
            if (space > 0)
                parsed.notes[rest.left(space).toStdString()] = QString::fromUtf8(rest.mid(space + 1));
        } else if (line.startsWith(prefix)) {
            // Exactly a key and a value are accepted; anything else, such as a line cut off after
            // its key, is dropped. A key that comes twice keeps its last value.
            const QList<QByteArray> parts = line.mid(int(qstrlen(prefix))).split(' ');
            if (parts.size() == 2)
                parsed.values[parts[0].toStdString()] = parts[1].toDouble();
        }
    }
    return parsed;
}

} // namespace quorvane
