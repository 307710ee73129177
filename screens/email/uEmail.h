#pragma once

#include "Contexto.h"
#include "MailSmtp.h"

#include <QDialog>
#include <QTemporaryDir>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ortaga::fiscal::nfe {
class TOrtaNFe;
}
namespace ortaga::fiscal::cte {
class TOrtaCTe;
class TOrtaCTeDACTeRL;
} // namespace ortaga::fiscal::cte

// "Enviar E-mail": the one dialog that mails a document. The caller fills the fields below (and, for an NF-e
// or NFC-e, loads its XML into NFe; for a CT-e into CTe), then shows it modally; F5 sends, Esc closes.
class TFrmEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmail(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TFrmEmail() override;

    QString vNome;        // sender's display name
    QString vTipo;        // "NFE", "NFCE", "CTE", "ORCAMENTO", "PDV" or empty
    QString vTituloAnexo; // name of the attached files when the attachment list is mailed
    int vNumero = 0;
    bool eNotaFiscal = false;  // mail the first NF-e of NFe
    bool eCTe = false;         // mail the first CT-e of CTe with its DACTE
    bool AnexaArquivo = false; // mail the attachment list
    // Trusted authorities of the mail server (a PEM file); empty: the system's.
    QString autoridades;

    QLineEdit* edtEmail;
    QLineEdit* EdtAssunto;
    QLineEdit* edtMensagem;
    QListWidget* LstAnexo;
    QPushButton* btnEnviar;
    QPushButton* btnFechar;
    QPushButton* btnAdicionar;
    QPushButton* btnExcluir;
    QProgressBar* ProgressBar1;
    QLabel* lblStatus;

    ortaga::fiscal::nfe::TOrtaNFe& NFe() { return *m_nfe; }
    // The CT-e component and its DACTE printer (the PDF goes to a folder of its own, removed with the form).
    ortaga::fiscal::cte::TOrtaCTe& CTe();
    ortaga::fiscal::cte::TOrtaCTeDACTeRL& DACTE();
    TMailSmtp& Mail() { return m_mail; }

    // The send sequence; errors of the server or the document's mailing reach the caller with the button
    // enabled again and the form open.
    void btnEnviarClick();
    void btnAdicionarClick();
    void adicionarAnexo(const QString& arquivo);
    void btnExcluirClick();
    // Step of the mail component: progress bar, caption and status line.
    void passo(ortaga::PassoEmail p);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void configurarMail();
    ortaga::Contexto& m_contexto;
    ortaga::Sessao m_sessao;
    TMailSmtp m_mail;
    std::unique_ptr<ortaga::fiscal::nfe::TOrtaNFe> m_nfe;
    std::unique_ptr<ortaga::fiscal::cte::TOrtaCTe> m_cte;
    std::unique_ptr<ortaga::fiscal::cte::TOrtaCTeDACTeRL> m_dacte;
    QTemporaryDir m_pastaPdf;
};
