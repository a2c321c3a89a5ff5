/*
 * Treats the pointers between channel records as the truth and derives the stored indexes from
 * them. ForgetChannel has to run while the record still exists, and RelinkMode once the mode has
 * its final order.
 */
#include "profileeditor/channellinks.h"

#include <QHash>

namespace BVChannelLinks {

void ForgetChannel(CProfileMode& mode, const CProfileChannel* channel)
{
    for (const auto& other : mode) {
        if (other.get() != channel)
            other->ForgetChannel(channel);
    }
}

void RelinkMode(CProfileMode& mode)
{
    // Maps each record to its new place: when a coarse and fine pair moves to positions 3 and 4,
    // their partner indexes become 4 and 3. A null or absent record gives -1.
    QHash<const CProfileChannel*, int> position;
    for (int i = 0; i < int(mode.size()); ++i)
        position.insert(mode[i].get(), i);
    const auto positionOf = [&position](const CProfileChannel* record) {
        return record ? position.value(record, -1) : -1;
    };
    for (int i = 0; i < int(mode.size()); ++i) {
        CProfileChannel& channel = *mode[i];
        channel.SetIndex(i);
        channel.SetPartnerIndex(positionOf(channel.Partner()));
        if (channel.PartnerIndex() < 0) {
            channel.SetCoarse(false);
            channel.SetFine(false);
        }
        channel.SetSelectorIndex(channel.TwoSets() ? positionOf(channel.Selector()) : -1);
        for (const auto& preset : channel.Presets())
            preset->SetTarget(positionOf(preset->TargetChannel()));
    }
    // Comes last, because it links from the indexes set above; earlier it would restore links from
    // old positions.
    CProfile::LinkMode(mode);
}

std::unique_ptr<CProfileChannel> PlainCopy(const CProfileChannel& channel)
{
    auto copy = std::make_unique<CProfileChannel>(channel);
    copy->ClearLinks();
    copy->SetCoarse(false);
    copy->SetFine(false);
    copy->SetPartnerIndex(-1);
    copy->SetSelectorIndex(-1);
    for (const auto& preset : copy->Presets())
        preset->SetTarget(-1);
    return copy;
}

}
