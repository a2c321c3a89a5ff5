#include "profileeditor/channellinks.h"

#include <QHash>

namespace BVChannelLinks {

void ForgetChannel(CProfileMode& mode, const CProfileChannel* channel)
{
    for (const auto& other : mode) {
        if (other.get() == channel)
            continue;
        if (other->partner == channel) {
            other->partner = nullptr;
            other->coarse = false;
            other->fine = false;
            other->partnerIndex = -1;
        }
        if (other->selector == channel) {
            other->selector = nullptr;
            other->selectorIndex = -1;
        }
        for (const auto& preset : other->presets)
            preset->ForgetChannel(channel);
    }
}

void RelinkMode(CProfileMode& mode)
{
    QHash<const CProfileChannel*, int> position;
    for (int i = 0; i < int(mode.size()); ++i)
        position.insert(mode[i].get(), i);
    const auto positionOf = [&position](const CProfileChannel* record) {
        return record ? position.value(record, -1) : -1;
    };
    for (int i = 0; i < int(mode.size()); ++i) {
        CProfileChannel& channel = *mode[i];
        channel.index = i;
        channel.partnerIndex = positionOf(channel.partner);
        if (channel.partnerIndex < 0) {
            channel.coarse = false;
            channel.fine = false;
        }
        channel.selectorIndex = channel.twoSets ? positionOf(channel.selector) : -1;
        for (const auto& preset : channel.presets)
            preset->SetTarget(positionOf(preset->TargetChannel()));
    }
    CProfile::LinkMode(mode);
}

std::unique_ptr<CProfileChannel> PlainCopy(const CProfileChannel& channel)
{
    auto copy = std::make_unique<CProfileChannel>(channel);
    copy->ClearLinks();
    copy->coarse = false;
    copy->fine = false;
    copy->partnerIndex = -1;
    copy->selectorIndex = -1;
    for (const auto& preset : copy->presets)
        preset->SetTarget(-1);
    return copy;
}

}
