#include "uLogEvent.h"
