#include "uCadMDFe.h"

#include "Acoes.h"
#include "AcoesCTe.h"
#include "CamposDocumento.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoMDFe.h"
#include "uCadTransp.h"
#include "uEspera.h"
#include "uImportarMDFe.h"
#include "uRemetente.h"
#include "uVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::mdfe;
using ortaga::cte::telas::barraComandos;
using ortaga::cte::telas::edicao;
using ortaga::cte::telas::grade;
using ortaga::cte::telas::linha;
using ortaga::cte::telas::lista;
using ortaga::cte::telas::numeroDigitado;
using ortaga::cte::telas::ufs;
using ortaga::mdfe::telas::guardar;

namespace {

void escolher(QComboBox* c, const QVariant& dado) {
    c->setCurrentIndex(c->findData(dado));
}

} // namespace

TfrmCadMDFe::TfrmCadMDFe(ortaga::Contexto& contexto, TDmMDFe& dm, int codigo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_dm(dm), m_servico(dm.manifestos()) {
    setObjectName(QStringLiteral("frmCadMDFe"));
    setWindowTitle(QStringLiteral("Emissao de MDFe"));
    resize(1040, 660);
    m_carregando = true;

    QGridLayout* cab = montarCabecalho();
    montarPaginas();
    QHBoxLayout* barra = barraComandos(this, 80);

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addLayout(cab);
    v->addWidget(paginas, 1);

    ligarComandos();

    // Settings that fail here are told now and again by the operation that needs them.
    guardar(301, [&] { m_dm.ConfiguraMDFe(); });
    guardar(318, [&] {
        lblEmpresa->setText(contexto.servico<ServicoMDFe>().empresa().fantasia);
        carregarListas();
        if (codigo == 0) {
            std::optional<int> serie;
            guardar(319, [&] { serie = contexto.servico<ServicoMDFe>().config().serie; });
            m_m = m_servico.novo(serie.value_or(0), QDate::currentDate());
        } else if (const std::optional<Manifesto> m = m_servico.ler(codigo)) {
            m_m = *m;
        }
    });
    mostrar();
    carregarDetalhes();
    m_carregando = false;
    btnGravar->setEnabled(true);
    btnTransmitir->setEnabled(false);
    aplicarSituacao();
    if (m_m.codigo == 0) {
        // Nothing to edit: the window only closes.
        for (QPushButton* b : {btnGravar, btnTransmitir, btnImprimir, btnImportar})
            b->setEnabled(false);
        m_m.situacao.clear();
    }
}

QGridLayout* TfrmCadMDFe::montarCabecalho() {
    // Header.
    lblNumero = new QLabel(this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    cbTransportador = lista("cbTransportador", this);
    cbMotorista = lista("cbMotorista", this);
    cbPlaca = lista("cbPlaca", this);
    cbOrigem = lista("cbOrigem", this);
    cbDestino = lista("cbDestino", this);
    cbUFInicio = lista("cbUFInicio", this);
    cbUFFim = lista("cbUFFim", this);
    for (QComboBox* c : {cbUFInicio, cbUFFim}) {
        c->addItem(QString());
        c->addItems(ufs());
    }
    cbTipo = lista("cbTipo", this);
    cbTipo->addItems(
        {QStringLiteral("NENHUM"), QStringLiteral("TAC"), QStringLiteral("CTC"), QStringLiteral("ETC")});
    cbTipoMdfe = lista("cbTipoMdfe", this);
    cbTipoMdfe->addItems({QStringLiteral("NFE"), QStringLiteral("CTE")});
    chkCargaPropria = new QCheckBox(QStringLiteral("Carga Própria"), this);
    chkCargaPropria->setObjectName(QStringLiteral("chkCargaPropria"));
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    edtContratante = edicao("edtContratante", this, 20);
    auto* cab = new QGridLayout;
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    cab->addWidget(rotulo("Número"), 0, 0);
    cab->addWidget(lblNumero, 0, 1);
    cab->addWidget(rotulo("Transportador"), 0, 2);
    cab->addWidget(cbTransportador, 0, 3);
    cab->addWidget(rotulo("Motorista"), 0, 4);
    cab->addWidget(cbMotorista, 0, 5);
    cab->addWidget(rotulo("Placa"), 1, 0);
    cab->addWidget(cbPlaca, 1, 1);
    cab->addWidget(rotulo("Município de Carregamento"), 1, 2);
    cab->addWidget(cbOrigem, 1, 3);
    cab->addWidget(rotulo("Destino Final"), 1, 4);
    cab->addWidget(cbDestino, 1, 5);
    cab->addWidget(rotulo("UF Início"), 2, 0);
    cab->addWidget(cbUFInicio, 2, 1);
    cab->addWidget(rotulo("UF Fim"), 2, 2);
    cab->addWidget(cbUFFim, 2, 3);
    cab->addWidget(rotulo("Tipo Transportador"), 2, 4);
    cab->addWidget(cbTipo, 2, 5);
    cab->addWidget(rotulo("Tipo Documento"), 3, 0);
    cab->addWidget(cbTipoMdfe, 3, 1);
    cab->addWidget(chkCargaPropria, 3, 2);
    cab->addWidget(rotulo("CNPJ/CPF Contratante"), 3, 3);
    cab->addWidget(edtContratante, 3, 4);
    cab->addWidget(lblEmpresa, 3, 5);
    cab->setColumnStretch(3, 1);
    cab->setColumnStretch(5, 1);

    return cab;
}

void TfrmCadMDFe::montarPaginas() {
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    // Documents.
    auto* pItens = new QWidget(paginas);
    gridItens = grade({QStringLiteral("Número"), QStringLiteral("Chave"), QStringLiteral("Destinatário"),
                       QStringLiteral("Valor"), QStringLiteral("Peso")},
                      "gridItens", pItens);
    auto* vi = new QVBoxLayout(pItens);
    vi->addWidget(gridItens);
    vi->addWidget(new QLabel(QStringLiteral("Clique nas teclas [CTRL + Delete] para excluir ITEM"), pItens));
    paginas->addTab(pItens, QStringLiteral("Itens"));
    memFisco = new QPlainTextEdit(paginas);
    memFisco->setObjectName(QStringLiteral("memFisco"));
    paginas->addTab(memFisco, QStringLiteral("Informações do Fisco"));
    memContribuinte = new QPlainTextEdit(paginas);
    memContribuinte->setObjectName(QStringLiteral("memContribuinte"));
    paginas->addTab(memContribuinte, QStringLiteral("Informações do Contribuinte"));
    montarPaginasSeguro();
    montarPaginasCarga();
}

// The insurers and the endorsements of the current one.
void TfrmCadMDFe::montarPaginasSeguro() {
    // Insurers.
    auto* pSeg = new QWidget(paginas);
    cbResponsavel = lista("cbResponsavel", pSeg);
    cbResponsavel->addItems({QStringLiteral("Emitente"), QStringLiteral("Tomador")});
    edtSegCnpj = edicao("edtSegCnpj", pSeg, 20);
    edtSegNome = edicao("edtSegNome", pSeg, 100);
    edtSegApolice = edicao("edtSegApolice", pSeg, 100);
    btnIncluirSeguradora = new QPushButton(QStringLiteral("Incluir"), pSeg);
    btnIncluirSeguradora->setObjectName(QStringLiteral("btnIncluirSeguradora"));
    gridSeguradoras = grade({QStringLiteral("Responsável"), QStringLiteral("CNPJ/CPF"),
                             QStringLiteral("Nome"), QStringLiteral("Apolice")},
                            "gridSeguradoras", pSeg);
    // Each box under its caption, the captions of the grid's columns.
    auto* hs = new QGridLayout;
    const std::pair<const char*, QWidget*> campos[] = {{"Responsável", cbResponsavel},
                                                       {"CNPJ/CPF", edtSegCnpj},
                                                       {"Nome", edtSegNome},
                                                       {"Apólice", edtSegApolice}};
    int coluna = 0;
    for (const auto& [texto, campo] : campos) {
        auto* l = new QLabel(QString::fromUtf8(texto), pSeg);
        l->setBuddy(campo);
        hs->addWidget(l, 0, coluna);
        hs->addWidget(campo, 1, coluna++);
    }
    hs->setColumnStretch(2, 1);
    hs->addWidget(btnIncluirSeguradora, 1, coluna);
    auto* vs = new QVBoxLayout(pSeg);
    vs->addLayout(hs);
    vs->addWidget(gridSeguradoras);
    paginas->addTab(pSeg, QStringLiteral("Seguradora"));
    // Endorsements of the current insurer.
    auto* pAver = new QWidget(paginas);
    lblSeguradora = new QLabel(pAver);
    lblSeguradora->setObjectName(QStringLiteral("lblSeguradora"));
    edtAverbacao = edicao("edtAverbacao", pAver, 100);
    btnIncluirAverbacao = new QPushButton(QStringLiteral("Incluir"), pAver);
    btnIncluirAverbacao->setObjectName(QStringLiteral("btnIncluirAverbacao"));
    gridAverbacoes = grade({QStringLiteral("Averbação")}, "gridAverbacoes", pAver);
    auto* ha = new QHBoxLayout;
    ha->addWidget(edtAverbacao, 1);
    ha->addWidget(btnIncluirAverbacao);
    auto* va = new QVBoxLayout(pAver);
    va->addWidget(lblSeguradora);
    va->addLayout(ha);
    va->addWidget(gridAverbacoes);
    paginas->addTab(pAver, QStringLiteral("Averbação"));
}

// The route, the totals and the predominant product.
void TfrmCadMDFe::montarPaginasCarga() {
    // Route.
    auto* pPerc = new QWidget(paginas);
    cbPercurso = lista("cbPercurso", pPerc);
    cbPercurso->addItem(QString());
    cbPercurso->addItems(ufs());
    btnIncluirPercurso = new QPushButton(QStringLiteral("Incluir"), pPerc);
    btnIncluirPercurso->setObjectName(QStringLiteral("btnIncluirPercurso"));
    gridPercurso = grade({QStringLiteral("UF")}, "gridPercurso", pPerc);
    auto* hp = new QHBoxLayout;
    hp->addWidget(cbPercurso);
    hp->addWidget(btnIncluirPercurso);
    hp->addStretch();
    auto* vp = new QVBoxLayout(pPerc);
    vp->addLayout(hp);
    vp->addWidget(gridPercurso);
    paginas->addTab(pPerc, QStringLiteral("Percurso"));
    // Totals.
    auto* pTot = new QWidget(paginas);
    edtQtdCarga = edicao("edtQtdCarga", pTot, 20);
    cbUnidade = lista("cbUnidade", pTot);
    cbUnidade->addItems({QStringLiteral("M3"), QStringLiteral("KG"), QStringLiteral("TON"),
                         QStringLiteral("UNIDADE"), QStringLiteral("LITROS"), QStringLiteral("MMBTU ")});
    edtValorCarga = edicao("edtValorCarga", pTot, 20);
    edtQtdDocumentos = edicao("edtQtdDocumentos", pTot, 6);
    edtQtdDocumentos->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtQtdDocumentos));
    for (QLineEdit* e : {edtQtdCarga, edtValorCarga})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    auto* ft = new QFormLayout(pTot);
    ft->addRow(QStringLiteral("Quantidade Carga"), edtQtdCarga);
    ft->addRow(QStringLiteral("Unidade Carga"), cbUnidade);
    ft->addRow(QStringLiteral("Valor da Carga"), edtValorCarga);
    ft->addRow(QStringLiteral("Qtd. Documento"), edtQtdDocumentos);
    paginas->addTab(pTot, QStringLiteral("Totais"));
    // Predominant product.
    auto* pProd = new QWidget(paginas);
    cbTipoCarga = lista("cbTipoCarga", pProd);
    for (const char* t : {"GranelSolido", "GranelLiquido", "Frigorificada", "Conteinerizada", "cargaGeral",
                          "Neogranel", "PerigosaGranelSolido", "PerigosaGranelLiquido",
                          "PerigosaCargaFrigorificada", "PerigosaConteinerizada", "PerigosaCargaGeral"})
        cbTipoCarga->addItem(QLatin1String(t));
    edtProduto = edicao("edtProduto", pProd, 100);
    edtCodBarra = edicao("edtCodBarra", pProd, 20);
    edtNCM = edicao("edtNCM", pProd, 8);
    edtNCM->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNCM));
    auto* fp = new QFormLayout(pProd);
    fp->addRow(QStringLiteral("Tipo de Carga"), cbTipoCarga);
    fp->addRow(QStringLiteral("Produto"), edtProduto);
    fp->addRow(QStringLiteral("Código de Barra"), edtCodBarra);
    fp->addRow(QStringLiteral("NCM"), edtNCM);
    paginas->addTab(pProd, QStringLiteral("Produto Predominante"));
}

void TfrmCadMDFe::ligarComandos() {
    tecla(Qt::Key_F12, [this] { fecharSemPerguntar(); });

    connect(cbTransportador, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            carregarMotoristas();
    });
    connect(btnIncluirPercurso, &QPushButton::clicked, this, [this] {
        if (!m_m.gravado && !gravarCabecalho())
            return;
        guardar(311, [this] {
            if (m_servico.adicionarPercurso(m_m.codigo, cbPercurso->currentText()))
                cbPercurso->setCurrentIndex(0);
        });
        carregarDetalhes();
    });
    connect(btnIncluirSeguradora, &QPushButton::clicked, this, [this] {
        if (!m_m.gravado && !gravarCabecalho())
            return;
        guardar(312, [this] {
            Seguradora s;
            s.manifesto = m_m.codigo;
            s.responsavel = cbResponsavel->currentText();
            s.cnpj = edtSegCnpj->text().trimmed();
            s.nome = edtSegNome->text().trimmed();
            s.apolice = edtSegApolice->text().trimmed();
            if (s.nome.isEmpty())
                return;
            m_servico.gravarSeguradora(s);
            for (QLineEdit* e : {edtSegCnpj, edtSegNome, edtSegApolice})
                e->clear();
        });
        carregarDetalhes();
    });
    connect(btnIncluirAverbacao, &QPushButton::clicked, this, [this] {
        guardar(313, [this] {
            if (m_servico.adicionarAverbacao(seguradoraAtual(), edtAverbacao->text()))
                edtAverbacao->clear();
        });
        carregarAverbacoes();
    });
    connect(gridSeguradoras, &QTableWidget::currentCellChanged, this, [this] { carregarAverbacoes(); });
    // Ctrl+Delete removes the current row of a grid.
    auto excluir = [this](QTableWidget* g, std::function<void(int)> acao) {
        teclaEm(Qt::Key_Delete, g, {});
        tecla(Qt::Key_Delete, Qt::ControlModifier, [this, g, acao] {
            if (!g->hasFocus() || g->currentRow() < 0 || m_m.situacao != situacao::Aberto)
                return;
            guardar(314, [&] { acao(g->currentRow()); });
            carregarDetalhes();
        });
    };
    excluir(gridItens, [this](int r) { m_servico.excluirDocumento(m_documentos.value(r).codigo); });
    excluir(gridPercurso, [this](int r) { m_servico.excluirPercurso(m_percurso.value(r).codigo); });
    excluir(gridSeguradoras, [this](int r) { m_servico.excluirSeguradora(m_seguradoras.value(r).codigo); });
    excluir(gridAverbacoes, [this](int r) { m_servico.excluirAverbacao(m_averbacoes.value(r).codigo); });

    // Any change of the header or the texts asks for a save before transmitting.
    for (QComboBox* c : {cbTransportador, cbMotorista, cbPlaca, cbOrigem, cbDestino, cbUFInicio, cbUFFim,
                         cbTipo, cbTipoMdfe, cbUnidade, cbTipoCarga})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { editado(); });
    for (QLineEdit* e :
         {edtContratante, edtQtdCarga, edtValorCarga, edtQtdDocumentos, edtProduto, edtCodBarra, edtNCM})
        connect(e, &QLineEdit::textEdited, this, [this] { editado(); });
    for (QPlainTextEdit* e : {memFisco, memContribuinte})
        connect(e, &QPlainTextEdit::textChanged, this, [this] { editado(); });
    connect(chkCargaPropria, &QCheckBox::toggled, this, [this] { editado(); });
}

void TfrmCadMDFe::carregarListas() {
    cbTransportador->clear();
    cbTransportador->addItem(QString(), 0);
    for (const Transportadora& t : m_servico.transportadoras())
        cbTransportador->addItem(t.nome, t.codigo);
    cbPlaca->clear();
    cbPlaca->addItem(QString());
    if (CadastrosTransporte* c = m_dm.cadastros())
        for (const Veiculo& v : c->cavalos())
            cbPlaca->addItem(v.placa, v.placa);
    const ortaga::Lista cidades = m_servico.cidades();
    for (QComboBox* cb : {cbOrigem, cbDestino}) {
        cb->clear();
        cb->addItem(QString(), 0);
        for (const ortaga::ItemLista& i : cidades)
            cb->addItem(i.texto, i.codigo);
    }
}

void TfrmCadMDFe::carregarMotoristas() {
    cbMotorista->clear();
    cbMotorista->addItem(QString(), 0);
    guardar(302, [this] {
        for (const Motorista& m : m_servico.motoristas(cbTransportador->currentData().toInt()))
            cbMotorista->addItem(m.nome, m.codigo);
    });
}

void TfrmCadMDFe::mostrar() {
    const bool antes = m_carregando;
    m_carregando = true;
    lblNumero->setText(QString::number(m_m.numero));
    escolher(cbTransportador, m_m.transportador);
    carregarMotoristas();
    escolher(cbMotorista, m_m.motorista);
    // A plate no longer in the register still shows.
    if (!m_m.placa.isEmpty() && cbPlaca->findText(m_m.placa) < 0)
        cbPlaca->addItem(m_m.placa, m_m.placa);
    cbPlaca->setCurrentIndex(qMax(0, cbPlaca->findText(m_m.placa)));
    escolher(cbOrigem, m_m.origem);
    escolher(cbDestino, m_m.destino);
    cbUFInicio->setCurrentIndex(qMax(0, cbUFInicio->findText(m_m.ufInicio)));
    cbUFFim->setCurrentIndex(qMax(0, cbUFFim->findText(m_m.ufFim)));
    cbTipo->setCurrentIndex(qMax(0, cbTipo->findText(m_m.tipo)));
    cbTipoMdfe->setCurrentIndex(qMax(0, cbTipoMdfe->findText(m_m.tipoMdfe)));
    chkCargaPropria->setChecked(m_m.cargaPropria == QLatin1String("S"));
    edtContratante->setText(m_m.cnpjResponsavel);
    memFisco->setPlainText(m_m.infAdFisco);
    memContribuinte->setPlainText(m_m.infCpl);
    edtQtdCarga->setText(m_m.qtdCarga.toBrazilian(3));
    cbUnidade->setCurrentIndex(qBound(0, m_m.unidadeCarga.trimmed().toInt(), 5));
    edtValorCarga->setText(m_m.valorCarga.toBrazilian(2));
    edtQtdDocumentos->setText(QString::number(m_m.qtdDocumentos));
    cbTipoCarga->setCurrentIndex(qBound(0, m_m.tipoCarga, 10));
    edtProduto->setText(m_m.produto);
    edtCodBarra->setText(m_m.codBarra);
    edtNCM->setText(m_m.ncm);
    m_carregando = antes;
}

void TfrmCadMDFe::lerControles() {
    m_m.transportador = cbTransportador->currentData().toInt();
    m_m.motorista = cbMotorista->currentData().toInt();
    m_m.placa = cbPlaca->currentText().trimmed();
    m_m.origem = cbOrigem->currentData().toInt();
    m_m.destino = cbDestino->currentData().toInt();
    m_m.ufInicio = cbUFInicio->currentText();
    m_m.ufFim = cbUFFim->currentText();
    m_m.tipo = cbTipo->currentText();
    m_m.tipoMdfe = cbTipoMdfe->currentText();
    m_m.cargaPropria = chkCargaPropria->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    m_m.cnpjResponsavel = edtContratante->text().trimmed();
    m_m.infAdFisco = memFisco->toPlainText();
    m_m.infCpl = memContribuinte->toPlainText();
    const std::optional<ortaga::Currency> qtd = numeroDigitado(edtQtdCarga->text());
    const std::optional<ortaga::Currency> valor = numeroDigitado(edtValorCarga->text());
    if (!qtd)
        throw ortaga::Erro(QStringLiteral("Quantidade Carga inválida: %1").arg(edtQtdCarga->text()));
    if (!valor)
        throw ortaga::Erro(QStringLiteral("Valor da Carga inválido: %1").arg(edtValorCarga->text()));
    m_m.qtdCarga = *qtd;
    m_m.valorCarga = *valor;
    m_m.unidadeCarga = QString::number(cbUnidade->currentIndex());
    m_m.qtdDocumentos = edtQtdDocumentos->text().toInt();
    m_m.tipoCarga = cbTipoCarga->currentIndex();
    m_m.produto = edtProduto->text().trimmed();
    m_m.codBarra = edtCodBarra->text().trimmed();
    m_m.ncm = edtNCM->text().trimmed();
}

void TfrmCadMDFe::carregarDetalhes() {
    guardar(303, [this] {
        m_documentos = m_servico.documentos(m_m.codigo);
        m_percurso = m_servico.percurso(m_m.codigo);
        m_seguradoras = m_servico.seguradoras(m_m.codigo);
    });
    CadastrosTransporte* c = m_dm.cadastros();
    gridItens->setRowCount(int(m_documentos.size()));
    for (int r = 0; r < m_documentos.size(); ++r) {
        const DocumentoManifesto& d = m_documentos[r];
        const std::optional<Destinatario> dest = c ? c->destinatario(d.destinatario) : std::nullopt;
        linha(gridItens, r,
              {QString::number(d.numero), d.chave, dest ? dest->nome : QString(), d.valor.toBrazilian(2),
               d.peso.toBrazilian(3)});
    }
    gridPercurso->setRowCount(int(m_percurso.size()));
    for (int r = 0; r < m_percurso.size(); ++r)
        linha(gridPercurso, r, {m_percurso[r].uf});
    gridSeguradoras->setRowCount(int(m_seguradoras.size()));
    for (int r = 0; r < m_seguradoras.size(); ++r) {
        const Seguradora& s = m_seguradoras[r];
        linha(gridSeguradoras, r, {s.responsavel, s.cnpj, s.nome, s.apolice});
    }
    if (!m_seguradoras.isEmpty() && gridSeguradoras->currentRow() < 0)
        gridSeguradoras->selectRow(0);
    carregarAverbacoes();
}

int TfrmCadMDFe::seguradoraAtual() const {
    const int r = gridSeguradoras->currentRow();
    return r >= 0 && r < m_seguradoras.size() ? m_seguradoras[r].codigo : 0;
}

void TfrmCadMDFe::carregarAverbacoes() {
    const int s = seguradoraAtual();
    lblSeguradora->setText(s ? m_seguradoras[gridSeguradoras->currentRow()].nome : QString());
    m_averbacoes.clear();
    if (s)
        guardar(304, [&] { m_averbacoes = m_servico.averbacoes(s); });
    gridAverbacoes->setRowCount(int(m_averbacoes.size()));
    for (int r = 0; r < m_averbacoes.size(); ++r)
        linha(gridAverbacoes, r, {m_averbacoes[r].numero});
}

void TfrmCadMDFe::aplicarSituacao() {
    const bool aberto = m_m.situacao == situacao::Aberto;
    const bool transmitido = m_m.situacao == situacao::Transmitido;
    if (transmitido)
        btnGravar->setEnabled(false);
    btnImprimir->setEnabled(transmitido);
    btnImportar->setEnabled(aberto);
    for (QWidget* w :
         {static_cast<QWidget*>(cbTransportador), static_cast<QWidget*>(cbMotorista),
          static_cast<QWidget*>(cbPlaca), static_cast<QWidget*>(cbOrigem), static_cast<QWidget*>(cbDestino),
          static_cast<QWidget*>(cbUFInicio), static_cast<QWidget*>(cbUFFim), static_cast<QWidget*>(cbTipo),
          static_cast<QWidget*>(cbTipoMdfe), static_cast<QWidget*>(chkCargaPropria),
          static_cast<QWidget*>(edtContratante)})
        w->setEnabled(aberto);
    for (int i = 0; i < paginas->count(); ++i) {
        const QString t = paginas->tabText(i);
        if (t != QLatin1String("Itens") && t != QLatin1String("Percurso") && t != QLatin1String("Averbação"))
            paginas->widget(i)->setEnabled(aberto);
    }
    for (QWidget* w : {static_cast<QWidget*>(btnIncluirPercurso), static_cast<QWidget*>(btnIncluirAverbacao),
                       static_cast<QWidget*>(edtAverbacao), static_cast<QWidget*>(cbPercurso)})
        w->setEnabled(aberto);
}

void TfrmCadMDFe::editado() {
    if (m_carregando || m_m.situacao != situacao::Aberto)
        return;
    btnTransmitir->setEnabled(false);
    btnGravar->setEnabled(true);
}

bool TfrmCadMDFe::gravarCabecalho() {
    bool ok = false;
    guardar(305, [&] {
        lerControles();
        const Gravacao g = m_servico.gravar(m_m);
        if (!g.gravado) {
            Mensagens::atencao(g.mensagem);
            return;
        }
        if (!g.mensagem.isEmpty())
            Mensagens::informacao(g.mensagem);
        // A route state chosen and not yet included goes with the save.
        if (!cbPercurso->currentText().trimmed().isEmpty() &&
            m_servico.adicionarPercurso(m_m.codigo, cbPercurso->currentText()))
            cbPercurso->setCurrentIndex(0);
        ok = true;
    });
    lblNumero->setText(QString::number(m_m.numero));
    carregarDetalhes();
    return ok;
}

void TfrmCadMDFe::btnGravarClick() {
    if (m_m.situacao != situacao::Aberto || !gravarCabecalho())
        return;
    QString falta;
    guardar(306, [&] { falta = m_servico.verificar(m_m.codigo); });
    if (!falta.isEmpty()) {
        Mensagens::simples(falta);
        return;
    }
    btnGravar->setEnabled(false);
    Mensagens::informacao(QStringLiteral("MDFe gravado com sucesso!"));
    btnTransmitir->setEnabled(true);
}

void TfrmCadMDFe::btnTransmitirClick() {
    btnTransmitir->setEnabled(false);
    Transmissao t;
    const bool rodou = guardar(307, [&] { t = m_dm.transmitir(m_m.codigo); });
    FecharEspera();
    if (rodou) {
        switch (t.resultado) {
        case Transmissao::Resultado::Transmitido:
        case Transmissao::Resultado::JaTransmitido:
            Mensagens::informacao(t.mensagem);
            break;
        case Transmissao::Resultado::Erro:
            btnTransmitir->setEnabled(true);
            Mensagens::erro(t.mensagem);
            break;
        case Transmissao::Resultado::NaoTransmitido:
            if (!t.mensagem.isEmpty())
                Mensagens::atencao(t.mensagem);
            break;
        }
    }
    guardar(308, [&] {
        if (const std::optional<Manifesto> m = m_servico.ler(m_m.codigo))
            m_m = *m;
    });
    aplicarSituacao();
}

void TfrmCadMDFe::btnImprimirClick() {
    if (m_m.situacao != situacao::Transmitido)
        return;
    guardar(309, [&] {
        m_dm.imprimir(m_m.codigo, m_dm.config().pathMDFe);
        Mensagens::informacao(QStringLiteral("DAMDFE enviado para a impressora e gravado em ") +
                              m_dm.DAMDFE().ArquivoPDF);
    });
}

void TfrmCadMDFe::btnImportarClick() {
    // What the user chose (carrier, driver, destination) is saved first: the import reads the row again.
    if (m_m.situacao != situacao::Aberto || !gravarCabecalho())
        return;
    guardar(310, [&] {
        ImportacaoMDFe importacao = contexto().servico<ServicoMDFe>().importacao(m_dm.cadastros());
        TfrmImportarMDFe tela(contexto(), importacao, m_m.codigo, this);
        ortaga::forms::executarModal(tela);
    });
    // The import writes the route and totals: the row is read again.
    guardar(315, [&] {
        carregarListas();
        if (const std::optional<Manifesto> m = m_servico.ler(m_m.codigo))
            m_m = *m;
    });
    mostrar();
    carregarDetalhes();
    editado();
}

void TfrmCadMDFe::btnDestinatarioClick() {
    guardar(320, [&] {
        TfrmDestinatario tela(contexto(), this);
        ortaga::forms::executarModal(tela);
    });
    recarregarListas();
}

// Lists reloaded after a register was opened, keeping the carrier and plate chosen.
void TfrmCadMDFe::recarregarListas() {
    const int transportador = cbTransportador->currentData().toInt();
    const QString placa = cbPlaca->currentText();
    m_carregando = true;
    guardar(317, [&] { carregarListas(); });
    mostrar();
    escolher(cbTransportador, transportador);
    if (const int i = cbPlaca->findText(placa); i >= 0)
        cbPlaca->setCurrentIndex(i);
    m_carregando = false;
}

void TfrmCadMDFe::btnTransportadorClick() {
    guardar(316, [&] {
        // A new carrier of the company, in its state and city.
        TfrmCadTransp::incluir(contexto(), this);
    });
    const int atual = cbTransportador->currentData().toInt();
    m_carregando = true;
    guardar(317, [&] { carregarListas(); });
    mostrar();
    escolher(cbTransportador, atual);
    m_carregando = false;
}

void TfrmCadMDFe::btnVeiculosClick() {
    guardar(321, [&] {
        // The vehicle register opens on a new tractor.
        TfrmVeiculos tela(contexto(), this);
        tela.bbNovoClick();
        ortaga::forms::executarModal(tela);
    });
    recarregarListas();
}

void TfrmCadMDFe::btnSairClick() {
    if (Mensagens::confirmacao(QStringLiteral("Tem Certeza de que deseja sair da tela?")))
        fecharSemPerguntar();
}
