/*
 * Joins a GStreamer player, owned by the device, to a factory that makes a Qt capture when Record
 * first needs one.
 */
#include "platform/mci/real_mci_device.h"

#include "platform/capture/qt_wave_capture.h"
#include "platform/media/gst_media_player.h"

namespace platform {

std::unique_ptr<MediaMciDevice> MakeRealMciDevice(ui::Scheduler& scheduler) {
  return std::make_unique<MediaMciDevice>(scheduler, std::make_unique<GstMediaPlayer>(),
                                          [] { return std::make_unique<QtWaveCapture>(); });
}

}  // namespace platform
