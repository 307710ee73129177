#include "uFornecedores.h"

#include "AuxiliaresPessoas.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "Pessoas.h"
#include "Programa.h"
#include "TelasPessoasInterno.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;

namespace {

const char* const kTitulosFornecedores[] = {"Código", "Nome | Razão Social", "Cidade", "Telefone", "E-mail",
                                            "Site",   "Responsável"};

} // namespace

TfrmFornecedores::TfrmFornecedores(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<ortaga::admin::DiretorioFornecedores>()) {
    setObjectName(QStringLiteral("frmFornecedores"));
    setWindowTitle(QStringLiteral("Fornecedores"));
    resize(1000, 600);
    abrirUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    grpLocalizar = new QGroupBox(QStringLiteral("F6 | Localizar "), this);
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    cbUF = new QComboBox(grpLocalizar);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    cbUF->addItem(QString());
    for (const char* uf : kUFs)
        cbUF->addItem(QLatin1String(uf));
    cbCidade = new QComboBox(grpLocalizar);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    cbCidade->setMinimumWidth(200);
    btnLimpar = botao("Limpar", "btnLimpar", grpLocalizar);
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));
    auto* hl = new QHBoxLayout(grpLocalizar);
    hl->addWidget(edtLoc, 1);
    hl->addWidget(new QLabel(QStringLiteral("UF"), grpLocalizar));
    hl->addWidget(cbUF);
    hl->addWidget(new QLabel(QStringLiteral("Cidade"), grpLocalizar));
    hl->addWidget(cbCidade);
    hl->addWidget(btnLimpar);

    grdLista = new QTableWidget(0, 7, this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->verticalHeader()->hide();
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 7; ++c)
        grdLista->setHorizontalHeaderItem(c,
                                          new QTableWidgetItem(QString::fromUtf8(kTitulosFornecedores[c])));
    grdLista->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pintarGrade(grdLista, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    btnAtualizar = botao("F5 | Atualizar", "btnAtualizar", this);
    btnMensagem = botao("F3 | Mensagem", "btnMensagem", this);
    btnMensagem->setToolTip(QStringLiteral("Mensagem via WhatsApp"));
    lblVersao = new QLabel(this);
    lblRegistros = new QLabel(this);
    auto* hb = new QHBoxLayout;
    hb->addWidget(btnAtualizar);
    hb->addWidget(btnMensagem);
    hb->addStretch();
    auto* hs = new QHBoxLayout;
    hs->addWidget(lblVersao);
    hs->addStretch();
    hs->addWidget(lblRegistros);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grpLocalizar);
    v->addWidget(grdLista, 1);
    v->addLayout(hb);
    v->addLayout(hs);

    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(cbUF, &QComboBox::activated, this, [this] { ufEscolhida(); });
    connect(cbCidade, &QComboBox::activated, this, [this] {
        decrescente = false;
        localiza();
        edtLoc->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnMensagem, &QPushButton::clicked, this, [this] { btnMensagemClick(); });
    tecla(Qt::Key_F3, [this] { btnMensagemClick(); });
    tecla(Qt::Key_F5, [this] { btnAtualizarClick(); });
    tecla(Qt::Key_F6, [this] { edtLoc->setFocus(); });
    const auto mover = [this](int passo) {
        if (grdLista->rowCount() > 0)
            grdLista->setCurrentCell(std::clamp(grdLista->currentRow() + passo, 0, grdLista->rowCount() - 1),
                                     0);
    };
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });

    const int versao = ortaga::pessoas::GetVersaoTabForn(ortaga::pastaPrograma());
    lblVersao->setText(versao > 0 ? QStringLiteral(" Versão: ") + QString::number(versao) : QString());
    const ortaga::pessoas::EmpresaPessoas empresa =
        contexto.servico<ortaga::pessoas::ServicoPessoas>().pessoas().empresa(sessao().empresa);
    m_cidadeEmpresa = empresa.cidade.trimmed();
    cbUF->setCurrentIndex(std::max(0, cbUF->findText(empresa.uf.trimmed())));
    Habilitacoes(QStringLiteral("MnFornecedores"));
}

void TfrmFornecedores::PosOnShow() {
    cbCidade->clear();
    if (!cbUF->currentText().isEmpty()) {
        cbCidade->addItem(QString());
        cbCidade->addItems(m_servico.cidades(cbUF->currentText()));
    }
    cbCidade->setCurrentIndex(-1);
    idx = -1;
    tituloClicado(1);
    edtLoc->setFocus();
}

void TfrmFornecedores::ufEscolhida() {
    cbCidade->clear();
    if (!cbUF->currentText().isEmpty()) {
        cbCidade->addItem(QString());
        cbCidade->addItems(m_servico.cidades(cbUF->currentText()));
        cbCidade->setCurrentIndex(std::max(0, cbCidade->findText(m_cidadeEmpresa)));
    }
    decrescente = false;
    localiza();
    edtLoc->setFocus();
}

void TfrmFornecedores::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    decrescente = coluna == idx && !decrescente;
    idx = std::clamp(coluna, 0, 6);
    for (int c = 0; c < 7; ++c) {
        QTableWidgetItem* h = grdLista->horizontalHeaderItem(c);
        const QString t = QString::fromUtf8(kTitulosFornecedores[c]);
        h->setText(c == idx ? QStringLiteral(">>") + t : t);
        QFont f = h->font();
        f.setBold(c == idx);
        h->setFont(f);
    }
    grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<") +
                           QString::fromUtf8(kTitulosFornecedores[idx]) + QStringLiteral(">>"));
    edtLoc->setValidator(
        idx == 0 ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtLoc)
                 : nullptr);
    localiza();
    edtLoc->setFocus();
}

void TfrmFornecedores::localiza() {
    FiltroDiretorio f;
    f.coluna = idx;
    f.decrescente = decrescente;
    f.texto = edtLoc->text().toUpper();
    f.uf = cbUF->currentText();
    f.cidade = cbCidade->currentText();
    try {
        f.porParte = contexto()
                         .servico<ortaga::pessoas::ServicoPessoas>()
                         .pessoas()
                         .empresa(sessao().empresa)
                         .pesquisaPorParte;
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    grdLista->setRowCount(static_cast<int>(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const FornecedorDiretorio& l = m_linhas[r];
        const QStringList textos = {
            QString::number(l.codigo), l.nome, l.cidade, l.fone, l.email, l.site, l.contato};
        for (int c = 0; c < 7; ++c)
            grdLista->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
    if (!m_linhas.isEmpty())
        grdLista->setCurrentCell(0, 0);
    lblRegistros->setText(m_linhas.isEmpty() ? QString()
                                             : QStringLiteral("%1 registros ").arg(m_linhas.size()));
    btnMensagem->setEnabled(!m_linhas.isEmpty());
}

void TfrmFornecedores::btnLimparClick() {
    if (edtLoc->text().isEmpty() && cbCidade->currentText().isEmpty())
        return;
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    cbCidade->clear();
    if (!cbUF->currentText().isEmpty()) {
        cbCidade->addItem(QString());
        cbCidade->addItems(m_servico.cidades(cbUF->currentText()));
    }
    cbCidade->setCurrentIndex(-1);
    decrescente = false;
    localiza();
}

void TfrmFornecedores::btnAtualizarClick() {
    const int r = grdLista->currentRow();
    const int codigo = r >= 0 && r < m_linhas.size() ? m_linhas[r].codigo : 0;
    localiza();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].codigo == codigo)
            grdLista->setCurrentCell(i, 0);
}

void TfrmFornecedores::btnMensagemClick() {
    const int r = grdLista->currentRow();
    const QString fone = r >= 0 && r < m_linhas.size() ? m_linhas[r].fone.trimmed() : QString();
    // Only the phone's digits reach the address: nothing else of the delivered text goes into it.
    if (numeroWhatsapp(fone).isEmpty()) {
        Mensagens::informacao(QStringLiteral("Telefone não cadastrado!"));
        return;
    }
    abrirUrl(urlWhatsapp(fone));
}
