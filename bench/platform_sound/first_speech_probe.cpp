// The first sentence of a process, as the program speaks it: started ("warm")
// or not ("cold") with the speech preparation the program runs at start-up,
// then, after a second standing for the program's own start, the English
// voice is made and speaks. Prints the milliseconds from making the voice to
// its first samples at the sound server, or "-1" when no audio came.
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "platform/speech/espeak_voice.h"
#include "test_media.h"

int main(int argc, char** argv) {
  const bool warm = argc > 1 && std::strcmp(argv[1], "warm") == 0;
  testmedia::EnsureQtApp();
  if (warm) platform::PrepareSpeech();
  testmedia::Pump(1000);
  QElapsedTimer t;
  t.start();
  auto voice = platform::MakeEnglishVoice();
  if (voice->Error() != platform::SpeechError::None ||
      !voice->Speak("Please open your book to page twelve and read the first sentence.") ||
      !testmedia::WaitUntil([&] { return voice->AudioStarted(); }, 10000)) {
    std::puts("-1");
    return 0;
  }
  std::printf("%.1f\n", static_cast<double>(t.nsecsElapsed()) / 1e6);
  voice->Stop();
  testmedia::Pump(50);
  return 0;
}
