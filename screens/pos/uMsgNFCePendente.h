#pragma once

#include <QDialog>

class QPlainTextEdit;

// "NFCe Contingência": the notice of NFC-e still pending in contingency; Enter closes it.
class TfrmMsgNFCePendente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMsgNFCePendente(const QString& texto, QWidget* parent = nullptr);
    QPlainTextEdit* Memo;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
