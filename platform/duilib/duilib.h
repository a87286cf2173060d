#pragma once
// Everything of the window and control layer that panels and windows use.

#include "platform/duilib/color_palette.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/control_factory.h"
#include "platform/duilib/dialog_builder.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/image_description.h"
#include "platform/duilib/list.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/notify_map.h"
#include "platform/duilib/observer.h"
#include "platform/duilib/option.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/window_impl_base.h"
#include "platform/duilib/menu_cmd.h"
#include "platform/duilib/progress.h"
#include "platform/duilib/resource_manager.h"
