// The month window's saving when nobody can be asked, and taking back the
// changes a program that had to end kept in a recovery copy.

#include "core/file_io.h"
#include "month_window/frm_unit.h"
#include "month_window/month_window_host.h"
#include "ui/text_codec.h"

namespace ctimer::ui {

void TFrmUnit::SaveAutomaticStamp() {
  // Saved as closing the automatic window saves it: without a question.
  if (m_document.Modified() && m_document.IsAutomaticFile()) Save();
}

bool TFrmUnit::SaveWithoutAsking(bool refresh) {
  if (m_document.Caption() == m_document.UntitledName()) return false;
  // Another program wrote the file after this window read it: no question
  // can settle which one wins, so the file stays as it is (the document
  // checks this under the file's lock and then writes nothing).
  const ctimer::SaveOutcome outcome = m_document.Save();
  if (outcome.ChangedOnDisk) return false;
  if (outcome.NothingToSave) return true;
  if (refresh) {
    if (outcome.Written) m_host.AddRecent(FilePath(), true);
    AfterCommand();
  }
  return outcome.Written && !outcome.Failed;
}

bool TFrmUnit::RestoreRecoveryCopy(const QString& copyPath) {
  // The copy is enciphered as the file was, with the window's password.
  // What the file on disk is stays as its own open found it, so a save
  // still notices a change by another program.
  const ctimer::FileStamp fileOnDisk = m_document.DiskStamp();
  const ctimer::LoadResult result = m_document.Open(ToPath(copyPath), m_document.FilePassword());
  m_document.SetDiskStamp(fileOnDisk);
  if (result == ctimer::LoadFailed || result == ctimer::LoadLocked) {
    AfterCommand();
    return false;
  }
  m_document.SetModified(true);
  if (!property("recoveryWatched").toBool()) {
    setProperty("recoveryWatched", true);
    connect(this, &TFrmUnit::modifiedChanged, this, [this](bool modified) {
      // Saved: the changes live in the file now.
      if (modified || m_restoredRecoveryCopy.isEmpty()) return;
      ctimer::RemoveFile(ToPath(m_restoredRecoveryCopy));
      m_restoredRecoveryCopy.clear();
    });
  }
  m_restoredRecoveryCopy = copyPath;
  AfterCommand();
  return true;
}

}  // namespace ctimer::ui
