#pragma once

#include <memory>

#include "platform/capture/fake_wave_capture.h"
#include "platform/mci/media_mci_device.h"
#include "platform/media/fake_media_player.h"

namespace platform {

// The multimedia device on a fake player and fake capture devices: the
// millisecond positions follow the virtual clock, done events come at the
// clock's next dispatch, and Commands() logs every command sent.
class FakeMciDevice : public MediaMciDevice {
 public:
  FakeMciDevice(ui::Scheduler& scheduler, FakeCaptureWorld& capture_world);
  // The fake player behind the device, to add media to and read its log.
  FakeMediaPlayer& Media() { return *media_; }

 private:
  FakeMciDevice(ui::Scheduler& scheduler, FakeCaptureWorld& world,
                std::unique_ptr<FakeMediaPlayer> player);
  FakeMediaPlayer* media_;
};

}  // namespace platform
