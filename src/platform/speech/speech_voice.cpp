/*
 * Turns a rate step into a speed factor, 5 giving about 1.73.
 */
#include "platform/speech/speech_voice.h"

#include <cmath>

namespace platform {

double SpeechRateFactor(int rate) { return std::pow(3.0, rate / 10.0); }

}  // namespace platform
