#include "uVeiculos.h"

#include "CadastrosCTe.h"
#include "CamposEndereco.h"
#include "Mensagens.h"
#include "TelasCTeInterno.h"
#include "uContas.h" // imprimirListaFinanceira

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;

namespace {

// Columns of the trailers' grid, with their titles.
enum ColunaReboque {
    ColPlaca,
    ColMunicipio,
    ColUf,
    ColRntc,
    ColRenavam,
    ColPeso,
    ColTara,
    ColCarroceria,
    NColunasReboque
};
const char* const TitulosReboque[NColunasReboque] = {"Placa",   "Município", "UF",   "RNTC",
                                                     "RENAVAM", "Peso",      "Tara", "Carroceria"};

// The trailer's values as the grid shows them.
QString textoReboque(const Reboque& r, int coluna) {
    const auto decimal = [](const std::optional<ortaga::Decimal<3>>& n) {
        return n ? n->toString(3) : QString();
    };
    switch (coluna) {
    case ColPlaca:
        return r.placa;
    case ColMunicipio:
        return r.municipio;
    case ColUf:
        return r.uf;
    case ColRntc:
        return r.rntc;
    case ColRenavam:
        return r.renavam;
    case ColPeso:
        return decimal(r.peso);
    case ColTara:
        return decimal(r.tara);
    case ColCarroceria:
        return r.carroceria ? QString::number(*r.carroceria) : QString();
    }
    return {};
}

// What is typed in a cell, into the trailer; throws ErroCampo for a weight that is none.
void lerReboque(Reboque& r, int coluna, const QString& t) {
    switch (coluna) {
    case ColPlaca:
        r.placa = t;
        break;
    case ColMunicipio:
        r.municipio = t;
        break;
    case ColUf:
        r.uf = t;
        break;
    case ColRntc:
        r.rntc = t;
        break;
    case ColRenavam:
        r.renavam = t;
        break;
    case ColPeso:
        r.peso = pesoDigitado(t, QStringLiteral("PESO"), QStringLiteral("Peso"));
        break;
    case ColTara:
        r.tara = pesoDigitado(t, QStringLiteral("TARA"), QStringLiteral("Tara"));
        break;
    case ColCarroceria: {
        bool ok = false;
        const int n = t.toInt(&ok);
        r.carroceria = ok ? std::optional<int>(n) : std::nullopt;
        break;
    }
    }
}

} // namespace

TfrmVeiculos::TfrmVeiculos(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<CadastroVeiculos>(contexto.conexao(), contexto.sessao()),
                      parent) {
    m_veiculos = static_cast<CadastroVeiculos*>(m_cadastro.get());
    setObjectName(QStringLiteral("frmVeiculos"));
    setWindowTitle(QStringLiteral("Veículos"));
    resize(760, 560);
    lista->definirColunas(
        {{QStringLiteral("PLACA"), QStringLiteral("Placa"), ColunaLista::Busca::Nenhuma},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Inicio},
         {QStringLiteral("RENAVAM"), QStringLiteral("RENAVAM"), ColunaLista::Busca::Inicio},
         {QStringLiteral("RNTC"), QStringLiteral("RNTC"), ColunaLista::Busca::Inicio}});
    // The plate column finds the plate typed exactly.
    lista->condicoesExtras = [this]() -> QList<ortaga::CondicaoLista> {
        const QString t = lista->edtLoc->text().trimmed();
        if (lista->idx != 0 || t.isEmpty())
            return {};
        return {{QStringLiteral("PLACA"), ortaga::CondicaoLista::Tipo::Igual, placaNormalizada(t)}};
    };
    lista->edtLoc->setMaxLength(35);
    lista->definirCores(QColor(231, 236, 241), QColor(245, 248, 250), QColor(192, 192, 192), Qt::black, true);
    semBotao(BtnExcluir);
    btnGravar->setText(QStringLiteral("F5 | Gravar"));
    colunaInicial = 0;

    edtDescricao = campo(pnlCampos, "edtDescricao", 30);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    ckAtivo->setFocusPolicy(Qt::ClickFocus);
    edtPlaca = campo(pnlCampos, "edtPlaca", 8);
    edtRenavam = campo(pnlCampos, "edtRenavam", 20);
    edtRntc = campo(pnlCampos, "edtRntc", 8);
    edtTara = campo(pnlCampos, "edtTara", 18);
    edtPeso = campo(pnlCampos, "edtPeso", 18);
    cbCidade = new QComboBox(pnlCampos);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    cbUF = ortaga::forms::novaListaUF(pnlCampos);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    cbTipo = new QComboBox(pnlCampos);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbCarroceria = new QComboBox(pnlCampos);
    cbCarroceria->setObjectName(QStringLiteral("cbCarroceria"));

    gridReboques = new QTableWidget(0, NColunasReboque, pnlCampos);
    gridReboques->setObjectName(QStringLiteral("gridReboques"));
    QStringList titulos;
    for (const char* c : TitulosReboque)
        titulos << QString::fromUtf8(c);
    gridReboques->setHorizontalHeaderLabels(titulos);
    gridReboques->horizontalHeader()->setStretchLastSection(true);
    btnNovoReboque = new QPushButton(QStringLiteral("Incluir Reboque"), pnlCampos);
    btnNovoReboque->setObjectName(QStringLiteral("btnNovoReboque"));
    btnNovoReboque->setAutoDefault(false);

    auto* v = new QVBoxLayout(pnlCampos);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QString(), ckAtivo);
    f->addRow(QStringLiteral("Placa"), edtPlaca);
    f->addRow(QStringLiteral("RENAVAM"), edtRenavam);
    f->addRow(QStringLiteral("RNTC"), edtRntc);
    f->addRow(QStringLiteral("Tara"), edtTara);
    f->addRow(QStringLiteral("Cidade"), cbCidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QStringLiteral("Peso"), edtPeso);
    f->addRow(QStringLiteral("Tipo"), cbTipo);
    f->addRow(QStringLiteral("Carroceria"), cbCarroceria);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Reboques"), pnlCampos));
    v->addWidget(gridReboques);
    v->addWidget(btnNovoReboque, 0, Qt::AlignLeft);

    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    campos.texto(edtPlaca, QStringLiteral("PLACA"));
    campos.texto(edtRenavam, QStringLiteral("RENAVAM"));
    campos.texto(edtRntc, QStringLiteral("RNTC"));
    campos.numero(edtTara, QStringLiteral("TARA"), 3);
    campos.lista(cbCidade, QStringLiteral("MUNICIPIO"));
    campos.lista(cbUF, QStringLiteral("UF"));
    campos.numero(edtPeso, QStringLiteral("PESO"), 3);
    campos.lista(cbTipo, QStringLiteral("TIPO"));
    campos.lista(cbCarroceria, QStringLiteral("CARROCERIA"));
    focoEdicao = edtDescricao;

    connect(btnNovoReboque, &QPushButton::clicked, this, [this] { btnNovoReboqueClick(); });
    connect(gridReboques, &QTableWidget::cellChanged, this, [this](int linha, int) {
        if (!m_carregando)
            m_alterados.insert(linha);
    });
    // A trailer row is stored when the user leaves it.
    connect(gridReboques, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior && anterior >= 0 && m_alterados.contains(anterior))
            gravarReboques(placaNormalizada(edtPlaca->text()));
    });
    tecla(Qt::Key_Delete, Qt::ControlModifier, {}); // neither grid deletes

    Habilitacoes(QStringLiteral("MnVeiculos"));
    Botoes();
}

void TfrmVeiculos::PosOnShow() {
    cbCidade->clear();
    for (const ortaga::CidadeIBGE& c : cidadesCTe(contexto().conexao()))
        cbCidade->addItem(c.nome + QStringLiteral(" - ") + c.uf, c.nome);
    cbTipo->clear();
    cbTipo->addItem(QString(), QVariant());
    for (const ortaga::ItemLista& i : m_veiculos->tipos())
        cbTipo->addItem(i.texto, i.codigo.toString());
    cbCarroceria->clear();
    cbCarroceria->addItem(QString(), QVariant());
    for (const ortaga::ItemLista& i : m_veiculos->carrocerias())
        cbCarroceria->addItem(i.texto, i.codigo.toString());
    TfrmListaEdicao::PosOnShow();
}

void TfrmVeiculos::bbNovoClick() {
    TfrmListaEdicao::bbNovoClick();
    edtPlaca->setReadOnly(false);
    carregarReboques();
}

void TfrmVeiculos::bbAlterarClick() {
    TfrmListaEdicao::bbAlterarClick();
    // The plate is the key the trailers hang on.
    edtPlaca->setReadOnly(m_estado == Estado::Editando);
    carregarReboques();
}

void TfrmVeiculos::carregarReboques() {
    m_carregando = true;
    m_alterados.clear();
    m_reboques = m_estado == Estado::Editando ? m_veiculos->reboquesDoCavalo(m_chaveOriginal.toString())
                                              : QList<Reboque>();
    gridReboques->setRowCount(static_cast<int>(m_reboques.size()));
    for (int l = 0; l < m_reboques.size(); ++l)
        for (int c = 0; c < NColunasReboque; ++c)
            gridReboques->setItem(l, c, new QTableWidgetItem(textoReboque(m_reboques[l], c).trimmed()));
    m_carregando = false;
}

void TfrmVeiculos::btnNovoReboqueClick() {
    if (m_estado == Estado::Navegando)
        return;
    const int l = gridReboques->rowCount();
    m_carregando = true;
    gridReboques->insertRow(l);
    for (int c = 0; c < NColunasReboque; ++c)
        gridReboques->setItem(l, c, new QTableWidgetItem);
    m_carregando = false;
    m_reboques << Reboque();
    gridReboques->setCurrentCell(l, 0);
    gridReboques->setFocus();
}

bool TfrmVeiculos::lerReboques(QList<std::pair<int, Reboque>>& lidos) {
    lidos.clear();
    QList<int> linhas(m_alterados.begin(), m_alterados.end());
    std::sort(linhas.begin(), linhas.end());
    for (int l : linhas) {
        if (l < 0 || l >= m_reboques.size())
            continue;
        Reboque r = m_reboques[l];
        bool vazia = true;
        try {
            for (int c = 0; c < NColunasReboque; ++c) {
                const QTableWidgetItem* i = gridReboques->item(l, c);
                const QString t = i ? i->text().trimmed() : QString();
                vazia = vazia && t.isEmpty();
                lerReboque(r, c, t);
            }
            if (vazia && r.codigo == 0) // a row added and left blank
                continue;
            m_veiculos->verificarReboque(r);
        } catch (const std::exception& e) {
            mostrarFalha(e);
            gridReboques->setCurrentCell(l, 0);
            gridReboques->setFocus();
            return false;
        }
        lidos.append({l, r});
    }
    return true;
}

bool TfrmVeiculos::gravarReboques(const QString& placa) {
    QList<std::pair<int, Reboque>> lidos;
    if (!lerReboques(lidos))
        return false;
    m_alterados.clear(); // rows added and left blank are dropped
    for (qsizetype i = 0; i < lidos.size(); ++i) {
        auto& [l, r] = lidos[i];
        try {
            r.codigo = m_veiculos->gravarReboque(r, placa);
        } catch (const std::exception& e) {
            for (qsizetype j = i; j < lidos.size(); ++j)
                m_alterados.insert(lidos[j].first);
            mostrarFalha(e);
            gridReboques->setCurrentCell(l, 0);
            return false;
        }
        m_reboques[l] = r;
    }
    return true;
}

void TfrmVeiculos::btnGravarClick() {
    if (m_estado == Estado::Navegando) {
        mostrarLista();
        return;
    }
    ckAtivo->setFocus(); // the box being typed in writes its value
    const Estado antes = m_estado;
    const QString placa =
        m_estado == Estado::Editando ? m_chaveOriginal.toString() : placaNormalizada(edtPlaca->text());
    // A trailer row the register refuses keeps the vehicle on screen with what was typed.
    QList<std::pair<int, Reboque>> lidos;
    if (!lerReboques(lidos))
        return;
    TfrmListaEdicao::btnGravarClick();
    if (m_estado == antes)
        return; // refused: the vehicle stays on screen
    gravarReboques(placa);
}

void TfrmVeiculos::btnCancelarClick() {
    if (m_estado != Estado::Navegando &&
        !Mensagens::confirmacao(QStringLiteral("Tem Certeza de que deseja sair do cadastro de Veículos?")))
        return;
    TfrmListaEdicao::btnCancelarClick();
}

void TfrmVeiculos::btnImpClick() {
    if (lista->quantidade() == 0) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    btnImp->setEnabled(false);
    try {
        imprimirListaFinanceira(*this, QStringLiteral("RelVeiculos.fr3"), QStringLiteral("frxDBVeiculos"),
                                lista->colunas(), lista->registros(),
                                {"PLACA", "DESCRICAO", "RENAVAM", "RNTC", "VIRTUAL_CARROCERICA"});
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}
