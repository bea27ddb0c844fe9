/*
 * Records the selection and shows or hides the highlight to match.
 */
#include "tasks/CheckItemBase.h"

#include "engine/core/GameObject.h"

void CheckItemBase::SetChecked(bool check) {
  isChecked = check;
  if (dr::GameObject* image = checkedImage.Get()) image->SetActive(check);
}
