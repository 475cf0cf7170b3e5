#pragma once

// "Generuj konfigurację kół (AI)": a game's key list, from a page, a file or
// pasted text, turned into wheels — online by the generator service with
// the account session, or offline on this machine. The caller reads the
// result and the notes after the dialog was accepted.

#include <QDialog>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velmor::gui {

class AccessSession;

class GenerateDialog : public QDialog {
  Q_OBJECT
 public:
  GenerateDialog(AccessSession* session, QWidget* parent = nullptr);

  // The generated wheel configuration as indented JSON; set on acceptance.
  const QString& resultText() const { return result_; }
  const QStringList& notes() const { return notes_; }

  // The widgets, for the tests.
  QRadioButton* pageChoice() const { return pageChoice_; }
  QRadioButton* fileChoice() const { return fileChoice_; }
  QRadioButton* textChoice() const { return textChoice_; }
  QLineEdit* pageEdit() const { return pageEdit_; }
  QLineEdit* fileEdit() const { return fileEdit_; }
  QPlainTextEdit* textEdit() const { return textEdit_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* generateButton() const { return generate_; }
  QPushButton* offlineButton() const { return offline_; }

 public slots:
  void onBrowse();
  void onGenerate();
  // The wheels made on this machine from the same source, without the
  // service.
  void onGenerateOffline();

 private:
  // The key list from the chosen source; on failure the error is shown and
  // nothing is returned.
  std::optional<QString> sourceText();
  void setBusy(const QString& text);
  void showError(const QString& text);
  void finish(const QJsonObject& configuration, const QStringList& notes);

  AccessSession* session_;
  QRadioButton* pageChoice_;
  QRadioButton* fileChoice_;
  QRadioButton* textChoice_;
  QLineEdit* pageEdit_;
  QLineEdit* fileEdit_;
  QPushButton* browse_;
  QPlainTextEdit* textEdit_;
  QLabel* status_;
  QPushButton* generate_;
  QPushButton* offline_;
  QString result_;
  QStringList notes_;
  // Cancelled while a request was under way: whatever comes back is
  // dropped.
  bool cancelled_ = false;
};

}  // namespace velmor::gui
