#include "uParametros.h"

#include "Dados.h"
#include "Formatos.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Relatorios.h"
#include "Mensagens.h"

#include "Report.h"
#include "ReportDataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using ortaga::Consulta;
using ortaga::Mensagens;
using ortaga::Parametros;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

namespace {

// What each kind shows.
struct Tipo {
    const char* vtipo;
    const char* caption;
    bool cliente, vendedor, fornecedor;
    QStringList ordens;
};

const Tipo& tipoDe(const QString& vtipo) {
    static const Tipo tipos[] = {
        {"1", "Rel. de Vendas p/ Cliente", true, false, false, {"DATA", "VALOR"}},
        {"2", "Rel. de Vendas p/ Vendedor", false, true, false, {"DATA", "VALOR"}},
        {"3", "Histórico de Compras", false, false, true, {"EMISSÃO", "ENTRADA", "VALOR"}},
        {"4", "Histórico de Vendas", true, true, false, {"DATA", "VALOR"}},
    };
    for (const Tipo& t : tipos)
        if (vtipo == QLatin1String(t.vtipo))
            return t;
    return tipos[0];
}

// The order clauses: only these texts ever reach the SQL.
QString ordemVendas(const QString& ordem) {
    return ordem == QLatin1String("VALOR") ? QStringLiteral(" order by TOTAL DESC, NUMERO")
                                           : QStringLiteral(" order by EMISSAO, NUMERO");
}

struct OrdemCompra {
    const char* ordem;
    const char* clausula;
    const char* colunaData;
};
const OrdemCompra& ordemCompra(const QString& ordem) {
    static const OrdemCompra ordens[] = {
        {"EMISSÃO", " order by CO.DTEMISSAO", "CO.DTEMISSAO"},
        {"ENTRADA", " order by CO.DTENTRADA", "CO.DTENTRADA"},
        {"VALOR", " order by CO.TOTAL", "CO.DTENTRADA"},
    };
    for (const OrdemCompra& o : ordens)
        if (ordem == QString::fromUtf8(o.ordem))
            return o;
    return ordens[0];
}

// Conditions of the listed sales and NF-e; every chosen value is a bound parameter.
struct FiltroVendas {
    int cliente = 0;
    int vendedor = 0;
    QDate data1, data2;

    QString condicaoVendas() const {
        QString s = QStringLiteral("(vm.situacao <> 'C') and (vm.situacao <> 'A') "
                                   "and vm.data_emissao >= :DATA1 and vm.data_emissao <= :DATA2");
        if (cliente != 0)
            s += QStringLiteral(" AND vm.id_cliente = :CLIENTE");
        if (vendedor != 0)
            s += QStringLiteral(" AND vm.fk_vendedor = :VENDEDOR");
        return s;
    }
    QString condicaoNfe() const {
        QString s = QStringLiteral("nm.situacao = '2' and (nm.fkvenda IS NULL) and (nm.gera_es = 'S') "
                                   "and nm.data_emissao >= :DATA1 and nm.data_emissao <= :DATA2");
        if (cliente != 0)
            s += QStringLiteral(" AND nm.id_cliente = :CLIENTE");
        if (vendedor != 0)
            s += QStringLiteral(" AND nm.fk_vendedor = :VENDEDOR");
        return s;
    }
    void bind(Consulta& c) const {
        c.bind(QStringLiteral(":DATA1"), data1).bind(QStringLiteral(":DATA2"), data2);
        if (cliente != 0)
            c.bind(QStringLiteral(":CLIENTE"), cliente);
        if (vendedor != 0)
            c.bind(QStringLiteral(":VENDEDOR"), vendedor);
    }
};

// The rows of an executed query as report rows.
std::shared_ptr<ortaga::report::SqlQueryDataset> linhas(Consulta& c) {
    return std::make_shared<ortaga::report::SqlQueryDataset>(c.query());
}

QVariant dinheiro(const QVariant& v) {
    if (v.isNull())
        return QVariant();
    return QVariant::fromValue(ortaga::paraMoeda(v));
}

void preparaRelatorio(Report& rel, const QString& parametro) {
    rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa());
    rel.setVariable(QStringLiteral("PARAMETRO"), parametro);
}

const char* const SqlVendas =
    "select tipo, codigo, emissao, numero, cliente, vendedor, subtotal, desconto, acrescimo, total from ("
    " select 'PDV' as tipo, vm.codigo as codigo, vm.data_emissao as emissao, vm.codigo as numero,"
    " vm.subtotal as subtotal, vm.desconto as desconto, vm.acrescimo as acrescimo, vm.total as total,"
    " cli.razao as cliente, ven.nome as vendedor"
    " from vendas_master vm"
    " left join pessoa cli on cli.codigo = vm.id_cliente"
    " left join vendedores ven on ven.codigo = vm.fk_vendedor"
    " where %1"
    " union all"
    " select 'NFE' as tipo, nm.codigo, nm.data_emissao, nm.numero, nm.subtotal, nm.desconto,"
    " (coalesce(nm.despesas, 0) + coalesce(nm.frete, 0) + coalesce(nm.outros, 0) + coalesce(nm.total_ipi, 0)"
    " + coalesce(nm.seguro, 0)), nm.total, cli.razao, ven.nome"
    " from nfe_master nm"
    " left join pessoa cli on cli.codigo = nm.id_cliente"
    " left join vendedores ven on ven.codigo = nm.fk_vendedor"
    " where %2"
    ")%3";

// Items and payments of the listed documents, one dataset keyed by kind and document code, items first.
const char* const CamposDetalhe[] = {
    "TIPO",  "CODIGO", "PARTE",    "SECAO",       "ITEM",          "PRODUTO", "DESCRICAO", "QTD",
    "PRECO", "VALOR",  "CAB_ITEM", "CAB_PRODUTO", "CAB_DESCRICAO", "CAB_QTD", "CAB_PRECO", "CAB_VALOR"};

QVariantList linhaItem(const QString& tipo, const Consulta& c) {
    return {tipo,
            c.valor(0),
            1,
            QStringLiteral("ITENS"),
            c.valor(1),
            c.valor(2),
            c.valor(3),
            c.valor(4).isNull() ? QVariant() : QVariant::fromValue(ortaga::paraMoeda(c.valor(4))),
            dinheiro(c.valor(5)),
            dinheiro(c.valor(6)),
            QStringLiteral("Item"),
            QStringLiteral("Código"),
            QStringLiteral("Descrição"),
            QStringLiteral("Qtd"),
            QStringLiteral("Preço"),
            QStringLiteral("Total")};
}

QVariantList linhaPagamento(const QString& tipo, const QVariant& codigo, const QString& forma,
                            const QVariant& valor) {
    return {tipo,
            codigo,
            2,
            QStringLiteral("PAGAMENTOS"),
            QVariant(),
            QVariant(),
            forma,
            QVariant(),
            QVariant(),
            valor,
            QString(),
            QString(),
            QStringLiteral("Forma de pagamento"),
            QString(),
            QString(),
            QStringLiteral("Valor")};
}

std::shared_ptr<MemoryDataset> detalheVendas(const FiltroVendas& f) {
    QStringList campos;
    for (const char* c : CamposDetalhe)
        campos << QLatin1String(c);
    auto d = std::make_shared<MemoryDataset>(campos);
    const auto& conexao = Dados->Conexao;
    {
        Consulta c(conexao,
                   QStringLiteral("select vd.fkvenda, vd.item, vd.id_produto, pro.descricao, vd.qtd, "
                                  "vd.preco, vd.total from vendas_detalhe vd "
                                  "left join produto pro on pro.codigo = vd.id_produto "
                                  "where vd.fkvenda in (select vm.codigo from vendas_master vm where ") +
                       f.condicaoVendas() + QStringLiteral(") order by vd.fkvenda, vd.item"));
        f.bind(c);
        c.executar();
        while (c.proximo())
            d->addRow(linhaItem(QStringLiteral("PDV"), c));
    }
    {
        Consulta c(conexao, QStringLiteral("select nd.fknfe, nd.item, nd.id_produto, nd.descricao, nd.qtd, "
                                           "nd.preco, nd.total from nfe_detalhe nd "
                                           "where nd.fknfe in (select nm.codigo from nfe_master nm where ") +
                                f.condicaoNfe() + QStringLiteral(") order by nd.fknfe, nd.item"));
        f.bind(c);
        c.executar();
        while (c.proximo())
            d->addRow(linhaItem(QStringLiteral("NFE"), c));
    }
    {
        Consulta c(conexao,
                   QStringLiteral("select fpg.vendas_master, fp.descricao, fpg.valor from vendas_fpg fpg "
                                  "left join forma_pagamento fp on fp.codigo = fpg.id_forma "
                                  "where fpg.valor > 0 and fpg.vendas_master in "
                                  "(select vm.codigo from vendas_master vm where ") +
                       f.condicaoVendas() + QStringLiteral(") order by fpg.vendas_master, fpg.codigo"));
        f.bind(c);
        c.executar();
        while (c.proximo())
            d->addRow(linhaPagamento(QStringLiteral("PDV"), c.valor(0), c.texto(QStringLiteral("DESCRICAO")),
                                     dinheiro(c.valor(2))));
    }
    {
        Consulta c(conexao,
                   QStringLiteral("select nm.codigo, "
                                  "(select sum(cx.entrada) from caixa cx where cx.fk_nfe = nm.codigo), "
                                  "(select sum(cr.valor) from creceber cr where cr.fk_nfe = nm.codigo) "
                                  "from nfe_master nm where ") +
                       f.condicaoNfe() + QStringLiteral(" order by nm.codigo"));
        f.bind(c);
        c.executar();
        while (c.proximo()) {
            const Currency vista = ortaga::paraMoeda(c.valor(1));
            const Currency prazo = ortaga::paraMoeda(c.valor(2));
            if (vista > Currency())
                d->addRow(linhaPagamento(QStringLiteral("NFE"), c.valor(0), QStringLiteral("A VISTA"),
                                         QVariant::fromValue(vista)));
            if (prazo > Currency())
                d->addRow(linhaPagamento(QStringLiteral("NFE"), c.valor(0), QStringLiteral("A PRAZO"),
                                         QVariant::fromValue(prazo)));
        }
    }
    return d;
}

// Rows of the shared purchase dataset with the columns the purchase templates print.
std::shared_ptr<MemoryDataset> linhasCompra(ortaga::ConjuntoDados& q) {
    static const char* const campos[] = {"ID",        "EMPRESA",   "FORNECEDOR", "RAZAO", "NR_NOTA",
                                         "DTEMISSAO", "DTENTRADA", "STATUS",     "TOTAL"};
    QStringList nomes;
    for (const char* c : campos)
        nomes << QLatin1String(c);
    auto d = std::make_shared<MemoryDataset>(nomes);
    if (q.primeiro()) {
        do {
            QVariantList v;
            for (const char* c : campos)
                v << (qstrcmp(c, "TOTAL") == 0 ? dinheiro(q.campo(QLatin1String(c)))
                                               : q.campo(QLatin1String(c)));
            d->addRow(std::move(v));
        } while (q.proximo());
        q.primeiro();
    }
    return d;
}

QString mensagemDe(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ortaga::report::ReportError*>(&e))
        return r->message();
    if (const auto* o = dynamic_cast<const ortaga::Erro*>(&e))
        return o->mensagem();
    return QString::fromUtf8(e.what());
}

QComboBox* combo(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QDateEdit* caixaData(QWidget* pai, const char* nome) {
    auto* e = new QDateEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setMaximumDate(QDate(9999, 12, 31));
    return e;
}

// A lookup: the "all" row (code 0) first, then the rows of `sql` (code, name).
void carregaLookup(QComboBox* c, const QString& todos, const QString& sql) {
    c->clear();
    c->addItem(todos, 0);
    Consulta q(Dados->Conexao, sql);
    q.executar();
    while (q.proximo())
        c->addItem(q.valor(1).toString(), q.valor(0));
    c->setCurrentIndex(0);
}

} // namespace

TFrmParametros::TFrmParametros(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmParametros"));
    resize(470, 360);
    setFixedHeight(360);

    lblCliente = rotulo(this, "lblCliente", "Cliente");
    cbCliente = combo(this, "cbCliente");
    lblVendedor = rotulo(this, "lblVendedor", "Vendedor");
    cbVendedor = combo(this, "cbVendedor");
    lblFornecedor = rotulo(this, "lblFornecedor", "Fornecedor");
    cbFornecedor = combo(this, "cbFornecedor");
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    edtInicio = caixaData(this, "edtInicio");
    edtFim = caixaData(this, "edtFim");
    lblOrdem = rotulo(this, "lblOrdem", "Ordernado Por");
    cbOrdem = combo(this, "cbOrdem");
    lblTipo = rotulo(this, "lblTipo", "Tipo");
    cbTipo = combo(this, "cbTipo");
    cbTipo->addItems({QStringLiteral("RESUMIDO"), QStringLiteral("DETALHADO")});
    lblSituacao = rotulo(this, "lblSituacao", "Situação");
    cbSituacao = combo(this, "cbSituacao");
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);

    auto* g = new QGridLayout;
    int linha = 0;
    g->addWidget(lblCliente, linha, 0);
    g->addWidget(cbCliente, linha++, 1, 1, 3);
    g->addWidget(lblVendedor, linha, 0);
    g->addWidget(cbVendedor, linha++, 1, 1, 3);
    g->addWidget(lblFornecedor, linha, 0);
    g->addWidget(cbFornecedor, linha++, 1, 1, 3);
    g->addWidget(chkPeriodo, linha, 0);
    g->addWidget(edtInicio, linha, 1);
    g->addWidget(rotulo(this, "lblAte", "até"), linha, 2);
    g->addWidget(edtFim, linha++, 3);
    g->addWidget(lblOrdem, linha, 0);
    g->addWidget(cbOrdem, linha++, 1, 1, 3);
    g->addWidget(lblTipo, linha, 0);
    g->addWidget(cbTipo, linha++, 1, 1, 3);
    g->addWidget(lblSituacao, linha, 0);
    g->addWidget(cbSituacao, linha++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnSair);

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(botoes);

    connect(btnImprimir, &QPushButton::clicked, this, &TFrmParametros::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TFrmParametros::btnSairClick);
    ortaga::forms::enterComoTab(this);
}

void TFrmParametros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    ortaga::forms::centralizarNaTela(this);
    FormShow();
    FormActivate();
}

void TFrmParametros::ajustaTipo() {
    const Tipo& t = tipoDe(vtipo);
    setWindowTitle(QString::fromUtf8(t.caption));
    lblCliente->setVisible(t.cliente);
    cbCliente->setVisible(t.cliente);
    lblVendedor->setVisible(t.vendedor);
    cbVendedor->setVisible(t.vendedor);
    lblFornecedor->setVisible(t.fornecedor);
    cbFornecedor->setVisible(t.fornecedor);
    lblSituacao->hide();
    cbSituacao->hide();
    cbOrdem->clear();
    for (const QString& o : t.ordens)
        cbOrdem->addItem(o);
    cbOrdem->setCurrentIndex(0);
    cbTipo->setCurrentIndex(0);
}

void TFrmParametros::FormShow() {
    ajustaTipo();
}

void TFrmParametros::FormActivate() {
    Dados->vForm = this;
    try {
        ortaga::forms::GetComponentes();
        abreConsultas();
    } catch (const std::exception& e) {
        Mensagens::erro(mensagemDe(e));
    }
    const QDate hoje = QDate::currentDate();
    edtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtFim->setDate(hoje);
}

void TFrmParametros::abreConsultas() {
    carregaLookup(
        cbCliente, QStringLiteral("<todos os clientes>"),
        QStringLiteral("select codigo, razao from pessoa where cli = 'S' or parc = 'S' order by razao"));
    carregaLookup(cbVendedor, QStringLiteral("<Todos os vendedores>"),
                  QStringLiteral("select codigo, nome from vendedores order by nome"));
    carregaLookup(cbFornecedor, QStringLiteral("<todos os fornecedores>"),
                  QStringLiteral("select codigo, razao from pessoa where forn = 'S' order by razao"));
}

int TFrmParametros::codigo(const QComboBox* c) const {
    const QVariant v = c->currentData();
    return v.isValid() ? v.toInt() : 0;
}

QString TFrmParametros::parametro() const {
    QString p;
    if (vtipo == QLatin1String("1"))
        p = QStringLiteral(" CLIENTE:") + cbCliente->currentText();
    else if (vtipo == QLatin1String("2"))
        p = QStringLiteral(" VENDEDOR:") + cbVendedor->currentText();
    else if (vtipo == QLatin1String("3"))
        p = QStringLiteral(" FORNECEDOR:") + cbFornecedor->currentText();
    else if (vtipo == QLatin1String("4"))
        p = QStringLiteral(" CLIENTE:") + cbCliente->currentText() + QStringLiteral(" VENDEDOR:") +
            cbVendedor->currentText();
    if (chkPeriodo->isChecked())
        p += QStringLiteral(" | PERÍODO DE:") + ortaga::formatarData(edtInicio->date()) +
             QStringLiteral(" ATÉ ") + ortaga::formatarData(edtFim->date());
    return p;
}

void TFrmParametros::btnImprimirClick() {
    try {
        if (vtipo == QLatin1String("3"))
            imprimeCompras();
        else
            imprimeVendas();
    } catch (const std::exception& e) {
        Mensagens::erro(mensagemDe(e));
    }
}

void TFrmParametros::imprimeVendas() {
    FiltroVendas f;
    f.cliente = codigo(cbCliente);
    f.vendedor = codigo(cbVendedor);
    if (chkPeriodo->isChecked()) {
        f.data1 = edtInicio->date();
        f.data2 = edtFim->date();
    } else {
        f.data1 = QDate(1900, 1, 1);
        f.data2 = QDate(9999, 12, 31);
    }
    const bool detalhado = cbTipo->currentText() == QLatin1String("DETALHADO");
    // The template first: a missing file is reported before any query runs.
    Report rel;
    rel.load(detalhado ? QStringLiteral("RelHist_Vendas_D.fr3") : QStringLiteral("RelHist_Vendas.fr3"));

    Consulta qryRelatorio(Dados->Conexao,
                          QString::fromLatin1(SqlVendas).arg(f.condicaoVendas(), f.condicaoNfe(),
                                                             ordemVendas(cbOrdem->currentText())));
    f.bind(qryRelatorio);
    qryRelatorio.executar();
    const auto relatorio = linhas(qryRelatorio);

    preparaRelatorio(rel, parametro());
    rel.setDataset(QStringLiteral("frxDBRelatorio"), relatorio);
    if (detalhado)
        rel.setDataset(QStringLiteral("frxDBDetalhe"), detalheVendas(f));
    ortaga::forms::mostrarRelatorio(rel, this);
}

void TFrmParametros::imprimeCompras() {
    const OrdemCompra& ordem = ordemCompra(cbOrdem->currentText());
    const bool detalhado = cbTipo->currentText() == QLatin1String("DETALHADO");
    const int fornecedor = codigo(cbFornecedor);

    // Without a period every finished purchase is listed, whatever its dates.
    QString condicao;
    Parametros parametros;
    if (chkPeriodo->isChecked()) {
        condicao = QStringLiteral(" AND %1 >= :DATA1 AND %1 <= :DATA2").arg(QLatin1String(ordem.colunaData));
        parametros.emplace_back(QStringLiteral(":DATA1"), edtInicio->date());
        parametros.emplace_back(QStringLiteral(":DATA2"), edtFim->date());
    }
    QString filtro;
    if (fornecedor != 0) {
        filtro = QStringLiteral(" AND CO.FORNECEDOR = :FORNECEDOR");
        parametros.emplace_back(QStringLiteral(":FORNECEDOR"), fornecedor);
    }
    const QString clausulaOrdem = QString::fromUtf8(ordem.clausula);

    Report rel;
    if (detalhado) {
        ortaga::forms::carregarLayoutInterno(rel, QStringLiteral("RelHist_Compras_D"));

        const QString where = QStringLiteral(" where CO.STATUS = 'F'") + condicao + filtro;
        Consulta qryCompraD(Dados->Conexao,
                            QStringLiteral("select co.*, pes.razao from compra co "
                                           "left join pessoa pes on pes.codigo = co.fornecedor") +
                                where + clausulaOrdem);
        qryCompraD.bind(parametros).executar();
        const auto compras = linhas(qryCompraD);

        Consulta qryItens(
            Dados->Conexao,
            QStringLiteral("select ci.fk_compra, ci.item, ci.fk_produto, pro.descricao, ci.qtd, "
                           "ci.vl_unitario, ci.vl_item from compra_itens ci "
                           "left join produto pro on pro.codigo = ci.fk_produto "
                           "where ci.fk_compra in (select co.id from compra co "
                           "left join pessoa pes on pes.codigo = co.fornecedor") +
                where + QStringLiteral(") order by ci.fk_compra, ci.item"));
        qryItens.bind(parametros).executar();
        const auto itens = linhas(qryItens);

        preparaRelatorio(rel, parametro());
        rel.setDataset(QStringLiteral("frxDBCompraD"), compras);
        rel.setDataset(QStringLiteral("frxDBCompraItens"), itens);
        ortaga::forms::mostrarRelatorio(rel, this);
        return;
    }

    rel.load(QStringLiteral("RelHist_Compras.fr3"));
    ortaga::ConjuntoDados& qryCompra = *Dados->qryCompra;
    qryCompra.fechar();
    qryCompra.filtro().limparCondicoes();
    qryCompra.definirSql(QStringLiteral("select co.*, pes.razao from compra co "
                                        "left join pessoa pes on pes.codigo = co.fornecedor "
                                        "where pes.forn = 'S'") +
                         condicao + QStringLiteral(" AND CO.STATUS = 'F' ") + filtro + clausulaOrdem);
    for (const auto& [nome, valor] : parametros)
        qryCompra.parametro(nome, valor);
    qryCompra.abrir();

    preparaRelatorio(rel, parametro());
    rel.setDataset(QStringLiteral("frxDBCompra"), linhasCompra(qryCompra));
    ortaga::forms::mostrarRelatorio(rel, this);
}

void TFrmParametros::btnSairClick() {
    close();
}

void TFrmParametros::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F4) {
            btnImprimirClick();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            btnSairClick();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
