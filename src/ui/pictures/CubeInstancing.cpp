// SPDX-License-Identifier: GPL-3.0-or-later
#include "CubeInstancing.h"

namespace quorvane {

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

QByteArray CubeInstancing::getInstanceBuffer(int* instanceCount)
{
    if (instanceCount)
        *instanceCount = count_;
    return table_;
}

} // namespace quorvane
