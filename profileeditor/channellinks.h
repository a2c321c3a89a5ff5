#pragma once
// Keeps the links and stored indexes of a mode in step while the editor inserts, moves,
// replaces and removes channel records, so that no record points at a deleted one and the
// indexes written to a file name the right channels.

#include "profiles/profile.h"

#include <memory>

namespace BVChannelLinks {

// Drops every link that the other channels of mode hold to channel, which is about to be
// deleted; a partner that loses its other half becomes a plain 8-bit channel.
void ForgetChannel(CProfileMode& mode, const CProfileChannel* channel);
// Renumbers the channels to their positions, stores the positions of the linked records as
// partner, selector and preset target indexes (a link to a record no longer in the mode is
// dropped with the 16-bit flags it carried), then links the mode again from them.
void RelinkMode(CProfileMode& mode);
// A copy of channel that refers to no other channel: no 16-bit pairing, no selector, no
// preset targets. What a paste inserts.
std::unique_ptr<CProfileChannel> PlainCopy(const CProfileChannel& channel);

}
