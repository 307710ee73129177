#include "uEmpresa.h"
#include "TerminalPrograma.h"

#include "Dados.h"
#include "DadosIniciais.h"
#include "Empresas.h"
#include "GravaLog.h"
#include "Grupos.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "ufuncoes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

const char* const UFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

QString digitos(const QString& s) {
    const QString d = ortaga::ApenasDigitos(s);
    return d;
}

// A phone as it is being typed: "(DD) NNNN-NNNN", or "(DD) NNNNN-NNNN" for a mobile's eleven digits.
QString foneDigitado(const QString& texto) {
    const QString d = digitos(texto).left(11);
    if (d.isEmpty())
        return d;
    if (d.size() <= 2)
        return QLatin1Char('(') + d;
    QString r = QStringLiteral("(%1) ").arg(d.left(2));
    const QString numero = d.mid(2);
    const int corte = numero.size() == 9 ? 5 : 4;
    r += numero.left(corte);
    if (numero.size() > corte)
        r += QLatin1Char('-') + numero.mid(corte);
    return r;
}

} // namespace

bool TfrmEmpresa::cnpjValido(const QString& cnpj) {
    const QString d = digitos(cnpj);
    if (d.size() != 14 || d == QString(14, d[0]))
        return false;
    auto dv = [&d](int n) {
        static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i].digitValue() * pesos[13 - n + i];
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return dv(12) == d[12].digitValue() && dv(13) == d[13].digitValue();
}

TfrmEmpresa::TfrmEmpresa(ortaga::Contexto& contexto, int codigo, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_codigo(codigo) {
    setObjectName(QStringLiteral("frmEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    edtCNPJ = new QLineEdit(this);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    edtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    // Room for the whole masked number: a narrower box scrolls its first digit out of sight.
    edtCNPJ->setMinimumWidth(edtCNPJ->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) +
                             16);
    btnConsultaCNPJ = new QPushButton(QStringLiteral("Consultar CNPJ"), this);
    btnConsultaCNPJ->setObjectName(QStringLiteral("btnConsultaCNPJ"));
    edtRazao = new QLineEdit(this);
    edtRazao->setObjectName(QStringLiteral("edtRazao"));
    edtRazao->setMaxLength(50);
    edtFantasia = new QLineEdit(this);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    edtFantasia->setMaxLength(50);
    auto linha = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    edtIE = linha("edtIE", 20);
    edtEndereco = linha("edtEndereco", 50);
    edtNumero = linha("edtNumero", 10);
    edtBairro = linha("edtBairro", 35);
    edtCidade = linha("edtCidade", 35);
    edtCEP = linha("edtCEP", 9);
    edtCEP->setInputMask(QStringLiteral("99999-999;_"));
    edtFone = linha("edtFone", 15);
    connect(edtFone, &QLineEdit::textEdited, edtFone, [this](const QString& t) {
        const QString formatado = foneDigitado(t);
        if (formatado == t)
            return;
        // The cursor stays after the same digit it was after.
        const int antes = static_cast<int>(digitos(t.left(edtFone->cursorPosition())).size());
        int pos = 0;
        for (int vistos = 0; pos < formatado.size() && vistos < antes; ++pos)
            vistos += formatado[pos].isDigit();
        edtFone->setText(formatado);
        edtFone->setCursorPosition(pos);
    });
    cbUF = new QComboBox(this);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    for (const char* uf : UFs)
        cbUF->addItem(QLatin1String(uf));
    cbUF->setCurrentIndex(-1);
    edtEmail = new QLineEdit(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setMaxLength(100);
    btnGravar = new QPushButton(QStringLiteral("F10 | Salvar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* cnpj = new QHBoxLayout;
    cnpj->addWidget(edtCNPJ, 1);
    cnpj->addWidget(btnConsultaCNPJ);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("CNPJ"), cnpj);
    f->addRow(QStringLiteral("Razão Social"), edtRazao);
    f->addRow(QStringLiteral("Nome Fantasia"), edtFantasia);
    f->addRow(QStringLiteral("Inscrição Estadual"), edtIE);
    f->addRow(QStringLiteral("Endereço"), edtEndereco);
    f->addRow(QStringLiteral("Número"), edtNumero);
    f->addRow(QStringLiteral("Bairro"), edtBairro);
    f->addRow(QStringLiteral("Cidade"), edtCidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QStringLiteral("CEP"), edtCEP);
    f->addRow(QStringLiteral("Telefone"), edtFone);
    f->addRow(QStringLiteral("E-mail"), edtEmail);
    auto* b = new QHBoxLayout;
    b->addWidget(btnGravar);
    b->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    // Tab goes down the boxes; the lookup button comes last, so that a key pressed after the CNPJ never
    // starts a lookup.
    QWidget* ordem[] = {edtCNPJ,   edtRazao,  edtFantasia, edtIE,   edtEndereco,
                        edtNumero, edtBairro, edtCidade,   cbUF,    edtCEP,
                        edtFone,   edtEmail,  btnGravar,   btnSair, btnConsultaCNPJ};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(btnConsultaCNPJ, &QPushButton::clicked, this, &TfrmEmpresa::btnConsultaCNPJClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmEmpresa::btnGravarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    ortaga::forms::enterComoTab(this);
}

void TfrmEmpresa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10)
        return btnGravarClick();
    QDialog::keyPressEvent(e);
}

void TfrmEmpresa::btnConsultaCNPJClick() {
    if (!cnpjValido(edtCNPJ->text())) {
        Mensagens::atencao(QStringLiteral("CNPJ inválido!"));
        return;
    }
    rotinas.Pessoa.Clear();
    try {
        rotinas.BuscaCNPJ(digitos(edtCNPJ->text()));
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Consulta de CNPJ: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Não foi possível consultar o CNPJ!\r\n") + e.mensagem());
        return;
    }
    const TPessoa& p = rotinas.Pessoa;
    edtRazao->setText(p.razao.left(50));
    edtFantasia->setText((p.fantasia.isEmpty() ? p.razao : p.fantasia).left(50));
    edtEndereco->setText(p.logradouro.left(50));
    edtNumero->setText(p.numero.left(10));
    edtBairro->setText(p.bairro.left(35));
    edtCidade->setText(p.municipio.left(35));
    edtCEP->setText(digitos(p.cep).left(8));
    const int uf = cbUF->findText(rotinas.Pessoa.uf.trimmed().toUpper());
    if (uf >= 0)
        cbUF->setCurrentIndex(uf);
    if (edtEmail->text().isEmpty())
        edtEmail->setText(rotinas.Pessoa.email.trimmed().toLower());
}

void TfrmEmpresa::dadosFiscais(const EscolhasIniciais& escolhas) {
    m_escolhas = escolhas;
}

void TfrmEmpresa::btnGravarClick() {
    if (!cnpjValido(edtCNPJ->text())) {
        Mensagens::atencao(QStringLiteral("CNPJ inválido!"));
        return;
    }
    if (edtRazao->text().trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Informe a razão social!"));
        return;
    }
    if (edtFantasia->text().trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Informe o nome fantasia!"));
        return;
    }
    const struct {
        QLineEdit* caixa;
        const char* mensagem;
    } obrigatorios[] = {{edtIE, "Informe a inscrição estadual (ou ISENTO)!"},
                        {edtEndereco, "Informe o endereço!"},
                        {edtBairro, "Informe o bairro!"},
                        {edtCidade, "Informe a cidade!"},
                        {edtFone, "Informe o telefone!"}};
    for (const auto& o : obrigatorios)
        if (o.caixa->text().trimmed().isEmpty()) {
            Mensagens::atencao(QString::fromUtf8(o.mensagem));
            o.caixa->setFocus();
            return;
        }
    if (cbUF->currentIndex() < 0) {
        Mensagens::atencao(QStringLiteral("Informe a UF!"));
        return;
    }
    if (digitos(edtCEP->text()).size() != 8) {
        Mensagens::atencao(QStringLiteral("Informe o CEP com 8 dígitos!"));
        return;
    }
    // Stored as its 14 digits (the company table's rule; screens show the mask, Brelvando reads the digits).
    const QString cnpj = digitos(edtCNPJ->text());
    const auto texto = [](QLineEdit* e) { return e->text().trimmed(); };
    ortaga::admin::Valores fiscais;
    ortaga::admin::Valores parametros;
    if (m_escolhas) {
        if (m_escolhas->crt > 0)
            fiscais.emplace_back(QStringLiteral("CRT"), m_escolhas->crt);
        fiscais.emplace_back(QStringLiteral("CAIXA_RAPIDO"),
                             m_escolhas->caixaRapido ? QStringLiteral("S") : QStringLiteral("N"));
        if (!m_escolhas->tipoAplicativo.isEmpty())
            parametros.emplace_back(QStringLiteral("TIPO_APLICATIVO"), m_escolhas->tipoAplicativo);
    }
    try {
        ortaga::admin::Valores informados{{QStringLiteral("TIPO"), QStringLiteral("JURÍDICA")},
                                          {QStringLiteral("RAZAO"), texto(edtRazao)},
                                          {QStringLiteral("FANTASIA"), texto(edtFantasia)},
                                          {QStringLiteral("CNPJ"), cnpj},
                                          {QStringLiteral("IE"), texto(edtIE).toUpper()},
                                          {QStringLiteral("ENDERECO"), texto(edtEndereco)},
                                          {QStringLiteral("NUMERO"), texto(edtNumero)},
                                          {QStringLiteral("BAIRRO"), texto(edtBairro)},
                                          {QStringLiteral("CIDADE"), texto(edtCidade)},
                                          {QStringLiteral("UF"), cbUF->currentText()},
                                          {QStringLiteral("CEP"), digitos(edtCEP->text())},
                                          {QStringLiteral("FONE"), texto(edtFone)},
                                          {QStringLiteral("EMAIL"), texto(edtEmail).toLower()}};
        informados.insert(informados.end(), fiscais.begin(), fiscais.end());
        ortaga::Conexao& conexao = m_contexto.conexao();
        ortaga::Empresas& empresas = m_contexto.servico<ortaga::Empresas>();
        empresas.criar(m_codigo, informados, ortaga::pastaPrograma(), parametros, [&] {
            ortaga::pos::criarDadosIniciais(conexao, m_codigo);
            ortaga::Grupos::criarGrupoPadrao(conexao, m_codigo);
        });
        if (m_escolhas && m_escolhas->serieNFCe > 0)
            m_contexto.servico<ortaga::TerminalPrograma>().definirSerieNFCe(
                QString::number(m_escolhas->serieNFCe));
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Cadastro da empresa: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Não foi possível gravar a empresa!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico."));
        return;
    }
    accept();
}
