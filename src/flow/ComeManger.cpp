#include "flow/ComeManger.h"

#include <exception>

#include "common/JsonUtil.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "flow/LoadScenes.h"
#include "hud/UIModel.h"

namespace {

JsonUtil& Store() {
  JsonUtil& store = JsonUtil::instance();
  store.Init();
  return store;
}

}  // namespace

void ComeManger::Start() {
  JsonUtil& store = Store();
  if (!dr::FileSystem::IsDirectory(store.persistentDataPath) &&
      !dr::FileSystem::CreateDirectories(store.persistentDataPath))
    DR_LOG_ERROR("cannot create the save folder {}", store.persistentDataPath);
  if (!store.isFile(PlayerData::kRecordName)) {
    if (dr::ui::Button* next = nextButton.Get()) next->SetInteractable(false);
  }
}

void ComeManger::NewGame() {
  if (!Store().isFile(PlayerData::kRecordName)) {
    NewGameNow();
    return;
  }
  ModelInfo info;
  info.text = kOverwriteText;
  info.noText = kOverwriteNo;
  info.yesText = kOverwriteYes;
  info.YesAction = [self = dr::Ref<ComeManger>(this)] {
    if (self) self->NewGameNow();
  };
  Model(std::move(info));
}

void ComeManger::NewGameNow() {
  if (LoadScenes::Busy()) return;  // a second tap while the first one loads
  const std::string folder = Store().persistentDataPath;
  // The record, every band file and the structure file go together.
  if (!dr::FileSystem::DeleteDirectory(folder)) {
    DR_LOG_ERROR("cannot delete the save folder {}; the new game is not started", folder);
    return;
  }
  if (!dr::FileSystem::CreateDirectories(folder)) {
    DR_LOG_ERROR("cannot create the save folder {}; the new game is not started", folder);
    return;
  }
  LoadGame();
}

int ComeManger::StoredVersion() {
  try {
    std::optional<PlayerData> record = Store().Load<PlayerData>(PlayerData::kRecordName);
    return record ? record->version : 0;
  } catch (const std::exception& e) {
    // The game scene keeps such a file aside and starts afresh; here it only
    // means the player is asked first, as with an old save.
    DR_LOG_WARN("the player record cannot be read ({}); asking before continuing", e.what());
    return 0;
  }
}

void ComeManger::NextGame() {
  if (LoadScenes::Busy()) return;
  if (StoredVersion() > 1) {
    LoadGame();
    return;
  }
  ModelInfo info;
  info.text = kOldSaveText;
  info.noText = kOldSaveNo;
  info.yesText = kOldSaveYes;
  info.YesAction = [self = dr::Ref<ComeManger>(this)] {
    if (self) self->LoadGame();
  };
  Model(std::move(info));
}

UIModel* ComeManger::Model(ModelInfo options) {
  dr::GameObject* go = dr::Instantiate(uIModel, transform(), false);
  if (!go) return nullptr;
  go->transform()->localScale = {1, 1, 1};
  auto* dialog = go->GetComponent<UIModel>();
  if (!dialog) {
    DR_LOG_ERROR("template '{}' has no UIModel", uIModel.name());
    Destroy(go);
    return nullptr;
  }
  dialog->info = std::move(options);
  dialog->Refresh();
  return dialog;
}

void ComeManger::LoadGame() { LoadScenes::Begin(loadScenePrb, kGameScene); }
