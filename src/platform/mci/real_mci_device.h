#pragma once

#include <memory>

#include "platform/mci/media_mci_device.h"

namespace platform {

// A multimedia device on the GStreamer player and Qt's audio capture.
std::unique_ptr<MediaMciDevice> MakeRealMciDevice(ui::Scheduler& scheduler);

}  // namespace platform
