// The whole 3.x-generation toolkit in one include.
#pragma once

#include "platform/gui/bitmap.h"
#include "platform/gui/color.h"
#include "platform/gui/drawcontext.h"
#include "platform/gui/font.h"
#include "platform/gui/gen3/aeffguieditor.h"
#include "platform/gui/gen3/cframe.h"
#include "platform/gui/gen3/controls.h"
#include "platform/gui/gen3/ctext.h"
