// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProbeReport.h"

#include <QDir>
#include <QStringList>

namespace quorvane {

class BenchHome;

// The launcher: runs every probe of the game's window in a process of its
// own, each on a fresh copy of its home (this executable again, with the probe's
// arguments), and prints their figures side by side with their ratios, then
// one line per goal. A probe's messages go to
// <log folder>/<probe>.log, and a level probe's picture of the window it
// measured to <log folder>/level-<level id>[-empty].png; failures are printed.
class WindowBenchmarkRunner {
public:
    // only: launch just the probes whose names contain it (all when empty);
    // the others' figures print as missing. sessionArguments: handed to the
    // long-session probe (its visits and tab trips when not the usual).
    WindowBenchmarkRunner(int runs, QDir logFolder, QString only = {}, QStringList sessionArguments = {});

    // Zero when every probe gave its figures. In a smoke run (ProbePace)
    // each probe is told so, and a figure printed as not measured fails
    // the run as well.
    int run();

private:
    using Values = std::map<std::string, double>;
    struct Results {
        Values bare, title, resumed; // start-up
        Values large, small, empty;  // the level screen: ch2-l16, ch1-l01, ch2-l16 empty
        Values idleEmpty, idleStill; // ch2-l01 left open: empty (breathing), with its solution
        Values journey;              // start-up to ch2-l16 and back to the board
        Values session;              // a long session: level visits and chapter-tab round trips
        Values firstLaunch;          // a new player's launch: the start-up video, the brief, the first level
        Values presses;              // press to the first frame showing it: Start, a tab, Menu, a tile, Save and leave
        QString worstStallStage;
    };

    ProbeReport::Parsed probe(const QString& name, const QStringList& arguments, const BenchHome& home);
    // The median of each figure over runs_ runs of the probe, each on a
    // fresh copy of the home.
    ProbeReport::Parsed repeated(const QString& name, const QStringList& arguments, const BenchHome& home);

    void printStartup(const Results& results) const;
    void printOpening(const Results& results) const;
    void printFrames(const Results& results) const;
    void printEdit(const Results& results) const;
    void printMemory(const Results& results) const;
    void printIdle(const Results& results) const;
    void printStalls(const Results& results) const;
    void printSession(const Results& results) const;
    void printFirstLaunch(const Results& results) const;
    void printPresses(const Results& results) const;
    // Last: one line per goal, for a script to read.
    void printGoals(const Results& results) const;

    int runs_;
    QDir logFolder_;
    QString only_;
    QStringList sessionArguments_;
    int failures_ = 0;
};

} // namespace quorvane
