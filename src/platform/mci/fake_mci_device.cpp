/*
 * Builds the media device on fakes, with the fake player's own media list standing in for the disk
 * when a file is looked up.
 */
#include "platform/mci/fake_mci_device.h"

namespace platform {

FakeMciDevice::FakeMciDevice(ui::Scheduler& scheduler, FakeCaptureWorld& world)
    : FakeMciDevice(scheduler, world, std::make_unique<FakeMediaPlayer>(scheduler)) {}

// The base takes ownership of the player, and media_ is a plain pointer fetched back from it. The
// file test reads media_ only when Open calls it, after construction has set it.
FakeMciDevice::FakeMciDevice(ui::Scheduler& scheduler, FakeCaptureWorld& world,
                             std::unique_ptr<FakeMediaPlayer> player)
    : MediaMciDevice(
          scheduler, std::move(player),
          [&world] { return std::make_unique<FakeWaveCapture>(world); },
          [this](const std::string& path) { return media_->Knows(path); }),
      media_(static_cast<FakeMediaPlayer*>(&Player())) {}

}  // namespace platform
