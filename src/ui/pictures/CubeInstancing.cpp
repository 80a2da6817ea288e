// SPDX-License-Identifier: GPL-3.0-or-later
#include "CubeInstancing.h"

#include <QtQuick3DRuntimeRender/private/qssgrenderinstancetable_p.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace quorvane {
namespace {

// The highest change count each address has seen a table of ours reach.
struct TableSerials {
    std::mutex mutex;
    std::unordered_map<const void*, int> highest;
};

TableSerials& tableSerials()
{
    static TableSerials serials;
    return serials;
}

} // namespace

CubeInstancing::CubeInstancing(QQuick3DObject* parent)
    : QQuick3DInstancing(parent)
{
}

void CubeInstancing::setInstances(const std::vector<Instance>& instances)
{
    const bool resized = instances.size() != instances_.size();
    if (resized)
        table_.resize(qsizetype(instances.size() * sizeof(InstanceTableEntry)));
    // Writing detaches the table from a copy the renderer may still hold.
    InstanceTableEntry* entries = nullptr;
    bool changed = resized;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const Instance& instance = instances[i];
        if (!resized && instance == instances_[i])
            continue;
        if (!entries)
            entries = reinterpret_cast<InstanceTableEntry*>(table_.data());
        const QVector3D scale(instance.scale, instance.scale, instance.scale);
        entries[i] = calculateTableEntry(instance.position, scale, {}, instance.color);
        changed = true;
    }
    instances_ = instances;
    count_ = int(instances.size());
    if (changed) {
        ++uploads_;
        markDirty();
    }
}

CubeInstancing::Instance CubeInstancing::instance(int index) const
{
    if (index < 0 || index >= count_)
        return {};
    const auto& entry = reinterpret_cast<const InstanceTableEntry*>(table_.constData())[index];
    return {entry.getPosition(), entry.getScale().x(), entry.getColor()};
}

// The renderer of a window keeps each instance table's uploaded copy under
// the table's address, with the table's change count at the upload, and
// keeps it after the table is gone. A table made later at the same address
// counts its changes from zero again: when its count meets the gone table's,
// the renderer takes its copy as current and draws the gone table's cubes.
// So a new table at an address counts on from the highest count seen there,
// one change at a time, which is all the table allows: a few thousand at most.
// Runs while the window synchronises; each window may have a thread of its own.
QSSGRenderGraphObject* CubeInstancing::updateSpatialNode(QSSGRenderGraphObject* node)
{
    const bool made = node == nullptr;
    node = QQuick3DInstancing::updateSpatialNode(node);
    auto* table = static_cast<QSSGRenderInstanceTable*>(node);
    TableSerials& serials = tableSerials();
    const std::lock_guard lock(serials.mutex);
    int& highest = serials.highest[table];
    if (made) {
        while (table->serial() <= highest)
            table->setData(table_, count_, int(sizeof(InstanceTableEntry)));
    }
    highest = std::max(highest, table->serial());
    return node;
}

QByteArray CubeInstancing::getInstanceBuffer(int* instanceCount)
{
    if (instanceCount)
        *instanceCount = count_;
    return table_;
}

} // namespace quorvane
