// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AudioOutputCheck.h"

namespace quorvane {

// Opens GStreamer's automatic audio sink, the one Qt Multimedia's GStreamer
// backend plays into when no device is chosen, and looks at what it picked:
// GStreamer's fake sink means that no sound server or card took it. Under
// another media backend (QT_MEDIA_BACKEND) it cannot look and says Device.
// GStreamer is loaded at run time, like the backend's warm-up does.
class GStreamerOutputCheck final : public AudioOutputCheck {
public:
    Outcome open() override;
};

} // namespace quorvane
