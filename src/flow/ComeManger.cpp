#include "flow/ComeManger.h"
#include "common/JsonUtil.h"
#include "data/PlayerData.h"
#include "data/PlayerRecordFile.h"
#include "engine/core/CrashNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "flow/LoadScenes.h"
#include "hud/UIManager.h"
#include "hud/UIModel.h"

namespace {

JsonUtil& Store() {
  JsonUtil& store = JsonUtil::instance();
  store.Init();
  return store;
}

}  // namespace

void ComeManger::Start() {
  // Once, where the last run's crash report and replay were kept.
  if (std::string notice = dr::CrashNotice::Take(); !notice.empty())
    UIManager::Active().Tips(TipsInfo{notice, 8});
  // A file where the save folder belongs is kept aside, so the game can save.
  Store().EnsureFolder();
  if (!PlayerRecordFile::Present(PlayerData::kRecordName)) {
    if (dr::ui::Button* next = nextButton.Get()) next->SetInteractable(false);
    awaitingRecord_ = true;
  }
}

void ComeManger::Update() {
  if (!awaitingRecord_ || !Store().isFile(PlayerData::kRecordName)) return;
  awaitingRecord_ = false;
  if (dr::ui::Button* next = nextButton.Get()) next->SetInteractable(true);
}

void ComeManger::NewGame() {
  Store();
  if (!PlayerRecordFile::Present(PlayerData::kRecordName)) {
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
  // The record, every band file and the structure file go together (a file
  // in the folder's place is kept aside below instead).
  if (dr::FileSystem::IsDirectory(folder) && !dr::FileSystem::DeleteDirectory(folder)) {
    DR_LOG_ERROR("cannot delete the save folder {}; the new game is not started", folder);
    return;
  }
  if (!Store().EnsureFolder()) {
    DR_LOG_ERROR("cannot create the save folder {}; the new game is not started", folder);
    return;
  }
  LoadGame();
}

void ComeManger::NextGame() {
  if (LoadScenes::Busy()) return;
  Store();
  // What the game scene will play with: the record, or its backup when the
  // record cannot be read.
  const PlayerRecordLoad found = PlayerRecordFile::Peek(PlayerData::kRecordName);
  if (!found.record) {
    // An unreadable record without a usable backup; or none at all (it went
    // while the title was open), which the game meets as an old save would be.
    if (found.unreadable)
      AskThenLoad(kUnreadableText, kUnreadableNo, kUnreadableYes);
    else
      AskThenLoad(kOldSaveText, kOldSaveNo, kOldSaveYes);
  } else if (found.record->version <= 1) {
    AskThenLoad(kOldSaveText, kOldSaveNo, kOldSaveYes);
  } else if (found.fromBackup) {
    AskThenLoad(kBackupText, kBackupNo, kBackupYes);
  } else {
    LoadGame();
  }
}

void ComeManger::AskThenLoad(const char* text, const char* no, const char* yes) {
  ModelInfo info;
  info.text = text;
  info.noText = no;
  info.yesText = yes;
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
