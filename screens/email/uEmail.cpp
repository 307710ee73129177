#include "uEmail.h"

#include "EmailEmpresa.h"
#include "Empresas.h"
#include "Mensagens.h"
#include "OrtaCTe.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "Programa.h"
#include "ServicoEmail.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::PassoEmail;

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* caixa(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// Captions of the steps that have one; the others only move the bar.
QString tituloPasso(PassoEmail p) {
    switch (p) {
    case PassoEmail::Iniciando:
        return QStringLiteral("Enviar Email: Iniciando processo de envio.");
    case PassoEmail::Cabecalho:
        return QStringLiteral("Enviar Email: Configurando o cabeçalho do e-mail.");
    case PassoEmail::Logando:
        return QStringLiteral("Enviar Email: Logando no servidor de e-mail.");
    case PassoEmail::IniciandoEnvios:
        return QStringLiteral("Enviar Email: Iniciando os envios.");
    case PassoEmail::Destinatarios:
        return QStringLiteral("Enviar Email: Processando lista de destinatários.");
    case PassoEmail::ListaCC:
        return QStringLiteral("Enviar Email: Processando lista CC.");
    case PassoEmail::ListaBCC:
        return QStringLiteral("Enviar Email: Processando lista BCC.");
    case PassoEmail::ListaReplyTo:
        return QStringLiteral("Enviar Email: Processando lista ReplyTo.");
    case PassoEmail::EnviandoDados:
        return QStringLiteral("Enviar Email: Enviando dados.");
    case PassoEmail::Logout:
        return QStringLiteral("Enviar Email: Fazendo Logout no servidor de e-mail.");
    case PassoEmail::Concluido:
        return QStringLiteral("Enviar Email");
    case PassoEmail::Conectando:
        break;
    }
    return {};
}

} // namespace

TFrmEmail::TFrmEmail(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()),
      m_nfe(std::make_unique<ortaga::fiscal::nfe::TOrtaNFe>()) {
    setObjectName(QStringLiteral("FrmEmail"));
    setWindowTitle(QStringLiteral("Enviar E-mail"));
    edtEmail = caixa(this, "edtEmail");
    EdtAssunto = caixa(this, "EdtAssunto");
    edtMensagem = caixa(this, "edtMensagem");
    LstAnexo = new QListWidget(this);
    LstAnexo->setObjectName(QStringLiteral("LstAnexo"));
    btnEnviar = botao(this, "btnEnviar", QStringLiteral("F5 | Enviar"));
    btnFechar = botao(this, "btnFechar", QStringLiteral("Esc | Fechar"));
    btnAdicionar = botao(this, "btnAdicionar", QStringLiteral("Adicionar"));
    btnExcluir = botao(this, "btnExcluir", QStringLiteral("Excluir"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("E-mail"), edtEmail);
    campos->addRow(QStringLiteral("Assunto"), EdtAssunto);
    campos->addRow(QStringLiteral("Mensagem"), edtMensagem);
    auto* anexos = new QHBoxLayout;
    anexos->addWidget(LstAnexo, 1);
    auto* botoesAnexo = new QVBoxLayout;
    botoesAnexo->addWidget(btnAdicionar);
    botoesAnexo->addWidget(btnExcluir);
    botoesAnexo->addStretch();
    anexos->addLayout(botoesAnexo);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblStatus, 1);
    rodape->addWidget(btnEnviar);
    rodape->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addWidget(new QLabel(QStringLiteral("Anexos"), this));
    l->addLayout(anexos);
    l->addWidget(ProgressBar1);
    l->addLayout(rodape);

    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });

    m_mail.progresso = [this](PassoEmail p) { passo(p); };
    m_nfe->MAIL = &m_mail;
}

TFrmEmail::~TFrmEmail() = default;

ortaga::fiscal::cte::TOrtaCTe& TFrmEmail::CTe() {
    if (!m_cte) {
        m_cte = std::make_unique<ortaga::fiscal::cte::TOrtaCTe>();
        m_cte->MAIL = &m_mail;
        m_dacte = std::make_unique<ortaga::fiscal::cte::TOrtaCTeDACTeRL>();
        m_dacte->PastaPDF = m_pastaPdf.path();
        m_dacte->SetOrtaCTE(m_cte.get());
    }
    return *m_cte;
}

ortaga::fiscal::cte::TOrtaCTeDACTeRL& TFrmEmail::DACTE() {
    CTe();
    return *m_dacte;
}

void TFrmEmail::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        btnEnviarClick();
        return;
    }
    QDialog::keyPressEvent(e); // Esc closes
}

void TFrmEmail::passo(PassoEmail p) {
    ProgressBar1->setValue(static_cast<int>(p));
    const QString titulo = tituloPasso(p);
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
    if (p == PassoEmail::Concluido)
        ProgressBar1->setValue(ProgressBar1->maximum());
    lblStatus->setText(QStringLiteral("   ") + EdtAssunto->text());
    QApplication::processEvents();
}

void TFrmEmail::configurarMail() {
    const TEmail cfg = m_contexto.servico<ortaga::ServicoEmail>().configuracao();
    m_mail.Clear();
    m_mail.nomeRemetente = vNome;
    m_mail.nomeDestinatario = QStringLiteral("...");
    ortaga::ContaEmail& c = m_mail.conta;
    c.host = cfg.servidor.trimmed();
    c.usuario = cfg.usuario.trimmed().toLower();
    c.remetente = c.usuario;
    c.senha = cfg.Senha;
    c.porta = cfg.porta.trimmed().toInt();
    // Never in the clear: the SSL flag asks for TLS from the first byte, anything else for STARTTLS, and the
    // login waits for TLS with the server's certificate checked.
    c.seguranca = cfg.SSL ? QStringLiteral("SSL") : QStringLiteral("STARTTLS");
    c.arquivoCA = autoridades;
}

void TFrmEmail::btnEnviarClick() {
    const struct {
        QLineEdit* campo;
        const char* mensagem;
    } obrigatorios[] = {{edtEmail, "Informe o Email!"},
                        {EdtAssunto, "Informe o Assunto!"},
                        {edtMensagem, "Informe a Mensagem!"}};
    for (const auto& o : obrigatorios)
        if (o.campo->text().trimmed().isEmpty()) {
            Mensagens::informacao(QString::fromUtf8(o.mensagem));
            o.campo->setFocus();
            return;
        }
    btnEnviar->setEnabled(false);
    struct Religa {
        QPushButton* b;
        ~Religa() { b->setEnabled(true); }
    } religa{btnEnviar};
    const QStringList linhas{edtMensagem->text()};
    const QString para = edtEmail->text().trimmed().toLower();
    configurarMail();
    if (AnexaArquivo) {
        m_mail.AddAddress(para);
        m_mail.SetSubject(EdtAssunto->text());
        const QString razao =
            m_contexto.servico<ortaga::Empresas>().campo(m_sessao.empresa, QStringLiteral("RAZAO"));
        const QString texto = QStringLiteral("Enviado P/ ") + razao + QStringLiteral("\r\n") +
                              linhas.join(QStringLiteral("\r\n"));
        m_mail.SetBody(linhas.join(QStringLiteral("<br>")).toHtmlEscaped(), texto);
        m_mail.ClearAttachments();
        for (int i = 0; i < LstAnexo->count(); ++i) {
            // Each file goes under the document's title, keeping its own extension.
            const QString arquivo = LstAnexo->item(i)->text();
            const QString sufixo = QFileInfo(arquivo).suffix();
            m_mail.AddAttachmentFile(
                arquivo, vTituloAnexo.isEmpty()
                             ? QString()
                             : vTituloAnexo + (sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo));
        }
        m_mail.Send();
    }
    if (eNotaFiscal) {
        if (m_nfe->NotasFiscais().Count() == 0)
            throw ortaga::Erro(QStringLiteral("Nenhuma NF-e carregada para enviar."));
        configurarMail();
        m_nfe->NotasFiscais().Items(0).EnviarEmail(para, EdtAssunto->text(), linhas, true, {}, {}, {}, true);
    }
    if (eCTe) {
        if (!m_cte || m_cte->Conhecimentos().Count() == 0)
            throw ortaga::Erro(QStringLiteral("Nenhum CT-e carregado para enviar."));
        configurarMail();
        m_cte->Conhecimentos()[0].EnviarEmail(para, EdtAssunto->text(), linhas, true, {}, {}, {}, false);
    }
    Mensagens::informacao(QStringLiteral("E-mail Enviado com Sucesso!"));
    accept();
}

void TFrmEmail::btnAdicionarClick() {
    try {
        const QString arquivo =
            QFileDialog::getOpenFileName(this, QStringLiteral("Selecionar anexo"), ortaga::pastaPrograma());
        if (!arquivo.isEmpty())
            adicionarAnexo(arquivo);
    } catch (const std::exception&) {
        Mensagens::erro(QStringLiteral("Não foi possível selecionar arquivo!"));
    }
}

void TFrmEmail::adicionarAnexo(const QString& arquivo) {
    LstAnexo->addItem(arquivo);
}

void TFrmEmail::btnExcluirClick() {
    QListWidgetItem* item = LstAnexo->currentItem();
    if (!item)
        return;
    if (Mensagens::confirmacao(QStringLiteral("Deseja Excluir Anexo?")))
        delete item;
}
