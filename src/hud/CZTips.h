#pragma once
/// The warning tip: behaves exactly like UITips; only its template differs.
#include "hud/UITips.h"

class CZTips : public UITips {};
