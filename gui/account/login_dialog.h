#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmor::gui {

class AuthManager;

// The sign-in window: e-mail and password, a new account, a password
// reset, and sign-in with Google in the system browser. Accepted once the
// user is signed in.
class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LoginDialog(AuthManager* auth, QWidget* parent = nullptr);

  QLineEdit* emailField() const { return email_; }
  QLineEdit* passwordField() const { return password_; }
  QLabel* statusLabel() const { return status_; }
  QPushButton* signInButton() const { return signIn_; }
  QPushButton* signUpButton() const { return signUp_; }
  QPushButton* googleButton() const { return google_; }
  QPushButton* forgotButton() const { return forgot_; }

 private:
  // The e-mail and password checked before anything is sent: the e-mail
  // trimmed, or empty after an error was shown.
  QString checkedEmail();
  void showError(const QString& text);
  void showSuccess(const QString& text);
  void showBusy(const QString& text);
  void showStatus(const QString& text, const QString& style);
  void setButtonsEnabled(bool enabled);

  AuthManager* auth_;
  QLineEdit* email_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* signIn_ = nullptr;
  QPushButton* signUp_ = nullptr;
  QPushButton* google_ = nullptr;
  QPushButton* forgot_ = nullptr;
};

// The sign-in at start: the stored session restored when there is one,
// otherwise the sign-in window. False when the user closed the window
// without signing in.
bool SignInAtStart(AuthManager& auth);

}  // namespace velmor::gui
