#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QTextEdit;

// "Certificado Digital": the notice of a certificate about to expire or expired. The caller clears the
// memo, adds its lines (an empty one included) and shows the window modally; Enter or the close button
// closes it.
class TfrmMsgCertificadoValidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMsgCertificadoValidade(QWidget* parent = nullptr);

    void LimparMensagem();
    // One more line of memMensagem, as a memo's lines are added: an empty line counts.
    void AdicionarLinha(const QString& linha);

    QLabel* lblAtencao;
    QLabel* imgAtencao;
    QTextEdit* memMensagem;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QStringList m_linhas;
};
