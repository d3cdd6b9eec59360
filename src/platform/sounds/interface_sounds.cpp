#include "platform/sounds/interface_sounds.h"
