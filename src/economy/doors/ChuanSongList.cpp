/*
 * Refreshes the listed slot entries that still exist on each enable.
 */
#include "economy/doors/ChuanSongList.h"

void ChuanSongList::OnEnable() {
  for (const dr::Ref<ChuanSongUiItem>& ref : items)
    if (ChuanSongUiItem* item = ref.Get()) item->UpdateShow();
}
