/*
 * Edits one CTeOS record in a dialog: a header of number, parties, CFOP and route above three tabs
 * for service, totals and extras. The constructor builds the controls, fills the lists, reads the
 * record by its code and ends in mostrar, which copies m_os to the controls. On saving,
 * lerControles makes the opposite copy, and btnGravarClick passes m_os to the service. m_os is
 * therefore the only state shared by the two directions, and a field added to one copy needs its
 * counterpart in the other. The lists must be filled before mostrar runs, as it selects entries
 * already in them.
 */
#include "uCadCTeOS.h"

#include "AcoesCTe.h"
#include "CamposDocumento.h"
#include "Erro.h"
#include "Mensagens.h"
#include "TelasCTeInterno.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using namespace ortaga::cte::telas;

namespace {

// The validator admits digits, dots and commas in any arrangement, so "1,,2" can be typed; whether
// the text is a number is settled later by numeroDigitado in lerControles. A minus sign cannot be
// typed. The line edit owns its validator.
QLineEdit* valor(const char* nome, QWidget* pai) {
    QLineEdit* e = edicao(nome, pai, 20);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TfrmCadCTeOS::TfrmCadCTeOS(ortaga::Contexto& contexto, int codigo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<CTesOS>()) {
    setObjectName(QStringLiteral("frmCadCTeOS"));
    setWindowTitle(QStringLiteral("Cadastro de CTe OS"));
    resize(820, 520);
    // Set before the read below, which looks the record up by this code.
    m_os.codigo = codigo;

    edtNumero = edicao("edtNumero", this, 9);
    edtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNumero));
    cbTomador = lista("cbTomador", this);
    cbTransportador = lista("cbTransportador", this);
    cbCFOP = lista("cbCFOP", this);
    cbOrigem = lista("cbOrigem", this);
    cbDestino = lista("cbDestino", this);
    cbUFIni = lista("cbUFIni", this);
    cbUFFim = lista("cbUFFim", this);
    // The blank first entry gives index 0 the meaning "no state", which mostrar falls back to and
    // the municipality handler skips.
    for (QComboBox* c : {cbUFIni, cbUFFim}) {
        c->addItem(QString());
        c->addItems(ufs());
    }
    auto* cab = new QFormLayout;
    cab->addRow(QStringLiteral("Número CTe"), edtNumero);
    cab->addRow(QStringLiteral("Tomador do Serviço"), cbTomador);
    cab->addRow(QStringLiteral("Transportadora"), cbTransportador);
    cab->addRow(QStringLiteral("CFOP"), cbCFOP);
    auto* origem = new QHBoxLayout;
    origem->addWidget(cbOrigem, 1);
    origem->addWidget(new QLabel(QStringLiteral("UF Origem"), this));
    origem->addWidget(cbUFIni);
    auto* destino = new QHBoxLayout;
    destino->addWidget(cbDestino, 1);
    destino->addWidget(new QLabel(QStringLiteral("UF Destino"), this));
    destino->addWidget(cbUFFim);
    cab->addRow(QStringLiteral("Municípo de Origem "), origem);
    cab->addRow(QStringLiteral("Municípo de Destino"), destino);

    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    auto* pServ = new QWidget(paginas);
    edtDescricao = edicao("edtDescricao", pServ, 30);
    edtQtd = valor("edtQtd", pServ);
    cbTipoServico = lista("cbTipoServico", pServ);
    // The position in this list is the value stored in tipoServico, so the order must stay as it
    // is: "Redespacho" is 2. A new entry goes at the end and needs the upper bound 7 in mostrar
    // raised too.
    cbTipoServico->addItems({QStringLiteral("Normal"), QStringLiteral("Subcontratacao"),
                             QStringLiteral("Redespacho"), QStringLiteral("Intermediario"),
                             QStringLiteral("Multimodal"), QStringLiteral("TranspPessoas"),
                             QStringLiteral("TranspValores"), QStringLiteral("ExcessoBagagem ")});
    auto* fs = new QFormLayout(pServ);
    fs->addRow(QStringLiteral("Descrição do Serviço"), edtDescricao);
    fs->addRow(QStringLiteral("Quantidade"), edtQtd);
    fs->addRow(QStringLiteral("Tipo de Serviço"), cbTipoServico);
    paginas->addTab(pServ, QStringLiteral("Descrição do Serviço"));
    auto* pTot = new QWidget(paginas);
    edtTotal = valor("edtTotal", pTot);
    edtRecebido = valor("edtRecebido", pTot);
    edtPis = valor("edtPis", pTot);
    edtCofins = valor("edtCofins", pTot);
    edtInss = valor("edtInss", pTot);
    edtIr = valor("edtIr", pTot);
    edtCsll = valor("edtCsll", pTot);
    edtTributos = valor("edtTributos", pTot);
    auto* ft = new QGridLayout(pTot);
    const std::pair<const char*, QLineEdit*> totais[] = {
        {"Total Serviço:", edtTotal}, {"Valor à Receber:", edtRecebido},  {"Valor Pis:", edtPis},
        {"Valor Cofins:", edtCofins}, {"Valor INSS:", edtInss},           {"Valor IR:", edtIr},
        {"Valor CLSS", edtCsll},      {"Totais de Tributo:", edtTributos}};
    // Two label and field pairs to a row: i = 3, "Valor Cofins:", lands in row 1 with its label in
    // column 2 and its box in column 3. The bound must equal the number of entries in totais.
    for (int i = 0; i < 8; ++i) {
        ft->addWidget(new QLabel(QString::fromUtf8(totais[i].first), pTot), i / 2, (i % 2) * 2);
        ft->addWidget(totais[i].second, i / 2, (i % 2) * 2 + 1);
    }
    paginas->addTab(pTot, QStringLiteral("Totais"));
    auto* pAdic = new QWidget(paginas);
    cbRespSeg = lista("cbRespSeg", pAdic);
    // As with the service type, the index is the stored value, 0 to 5, and mostrar holds the same
    // upper bound.
    cbRespSeg->addItems({QStringLiteral("Remetente"), QStringLiteral("Expedidor"),
                         QStringLiteral("Recebedor"), QStringLiteral("Destinatario"),
                         QStringLiteral("EmitenteCTe"), QStringLiteral("TomadorServico")});
    edtApolice = edicao("edtApolice", pAdic, 20);
    edtSeguradora = edicao("edtSeguradora", pAdic, 30);
    edtTAF = edicao("edtTAF", pAdic, 12);
    edtTAF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtTAF));
    edtRegistroEstadual = edicao("edtRegistroEstadual", pAdic, 25);
    auto* fa = new QFormLayout(pAdic);
    fa->addRow(QStringLiteral("Responsavel Seguro"), cbRespSeg);
    fa->addRow(QStringLiteral("Nº Apólice"), edtApolice);
    fa->addRow(QStringLiteral("Seguradora"), edtSeguradora);
    fa->addRow(QStringLiteral("TAF"), edtTAF);
    fa->addRow(QStringLiteral("Nº Registro Estadual"), edtRegistroEstadual);
    paginas->addTab(pAdic, QStringLiteral("Adicionais"));

    btnGravar = new QPushButton(QStringLiteral("F5 | Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Esc | Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Auto-default buttons in a dialog can be clicked by Enter pressed in a line edit; turning
    // this off keeps Enter from saving or cancelling a half-filled form.
    for (QPushButton* b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnGravar);
    barra->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cab);
    v->addWidget(paginas, 1);
    v->addLayout(barra);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    teclaBotao(Qt::Key_F5, btnGravar);
    // The state follows the municipality chosen.
    const auto uf = [](QComboBox* cidade, QComboBox* estado) {
        // The text after the last " - " is taken as the state, so "Embu - Guaçu - SP" gives "SP".
        // The test is i > 0 because -1 means not found and 0 is the blank entry; in both cases the
        // state already chosen stays.
        if (const int i = estado->findText(cidade->currentText().section(QStringLiteral(" - "), -1)); i > 0)
            estado->setCurrentIndex(i);
    };
    // activated fires on a choice by the user, not on a selection made by code, so mostrar can
    // show a stored state that differs from the municipality's without it being overwritten.
    connect(cbOrigem, &QComboBox::activated, this, [this, uf] { uf(cbOrigem, cbUFIni); });
    connect(cbDestino, &QComboBox::activated, this, [this, uf] { uf(cbDestino, cbUFFim); });

    guardar(501, [this] {
        preencher(cbTomador, m_servico.tomadores());
        preencher(cbTransportador, m_servico.transportadoras());
        preencher(cbCFOP, {});
        // The entries are added here because their text carries the code too: code 5353 with text
        // T reads "5353 - T". The code is also the item data, which is what lerControles reads
        // back.
        for (const ortaga::ItemLista& i : m_servico.cfops())
            cbCFOP->addItem(i.codigo.toString() + QStringLiteral(" - ") + i.texto, i.codigo);
        const ortaga::Lista cidades = m_servico.cidades();
        preencher(cbOrigem, cidades);
        preencher(cbDestino, cidades);
        // The record is read last and m_os is assigned only once it was found, so a failure on the
        // way leaves m_os with nothing but its code set.
        const std::optional<CTeOS> os = m_servico.ler(m_os.codigo);
        if (!os)
            throw ortaga::Erro(QStringLiteral("CT-e não encontrado!"));
        m_os = *os;
    });
    mostrar();
    edtNumero->setFocus();
}

void TfrmCadCTeOS::mostrar() {
    edtNumero->setText(m_os.numero > 0 ? QString::number(m_os.numero) : QString());
    escolher(cbTomador, m_os.tomador);
    escolher(cbTransportador, m_os.transportador);
    escolher(cbCFOP, m_os.cfop);
    escolher(cbOrigem, m_os.codMunIni);
    escolher(cbDestino, m_os.codMunFim);
    // findText gives -1 for a state not in the list, and qMax turns that into the blank entry.
    cbUFIni->setCurrentIndex(qMax(0, cbUFIni->findText(m_os.ufIni)));
    cbUFFim->setCurrentIndex(qMax(0, cbUFFim->findText(m_os.ufFim)));
    edtDescricao->setText(m_os.descricaoServico);
    // The quantity is shown with three decimals and so stays out of the loop below, which uses
    // two.
    edtQtd->setText(m_os.qtd.toBrazilian(3));
    // A stored value outside 0 to 7 is shown as the first entry. Since lerControles takes the
    // index, a save then writes 0 in its place.
    cbTipoServico->setCurrentIndex(m_os.tipoServico >= 0 && m_os.tipoServico <= 7 ? m_os.tipoServico : 0);
    const std::pair<QLineEdit*, Currency> valores[] = {{edtTotal, m_os.total}, {edtRecebido, m_os.recebido},
                                                       {edtPis, m_os.vpis},    {edtCofins, m_os.vcofins},
                                                       {edtInss, m_os.vinss},  {edtIr, m_os.vir},
                                                       {edtCsll, m_os.vclss},  {edtTributos, m_os.vtottrib}};
    for (const auto& [e, v] : valores)
        e->setText(v.toBrazilian(2));
    // Here the fallback is the last entry, 5, not the first.
    cbRespSeg->setCurrentIndex(m_os.respSeg >= 0 && m_os.respSeg <= 5 ? m_os.respSeg : 5);
    edtApolice->setText(m_os.nApolice);
    edtSeguradora->setText(m_os.xSeg);
    edtTAF->setText(m_os.taf);
    edtRegistroEstadual->setText(m_os.nroRegEstadual);
    // A record in any other situation can be looked at but not saved.
    const bool aberta = m_os.situacao == situacaoOS::Aberta;
    btnGravar->setEnabled(aberta);
}

// Copies the controls into m_os and returns false at the first amount that does not parse, after a
// message and with the focus on that box. m_os is then partly updated: the plain fields and the
// amounts before the bad one are already in it. That does no lasting harm, as the caller stops
// there and the next call reads everything again.
bool TfrmCadCTeOS::lerControles() {
    // Empty text converts to 0, the value mostrar shows as a blank box.
    m_os.numero = edtNumero->text().toInt();
    m_os.tomador = cbTomador->currentData().toInt();
    m_os.transportador = cbTransportador->currentData().toInt();
    m_os.cfop = cbCFOP->currentData().toInt();
    m_os.codMunIni = cbOrigem->currentData().toInt();
    // Everything before the last " - " is the name: "Embu - Guaçu - SP" gives "Embu - Guaçu". Text
    // without that separator gives an empty name.
    m_os.munIni = cbOrigem->currentText().section(QStringLiteral(" - "), 0, -2);
    m_os.ufIni = cbUFIni->currentText();
    m_os.codMunFim = cbDestino->currentData().toInt();
    m_os.munFim = cbDestino->currentText().section(QStringLiteral(" - "), 0, -2);
    m_os.ufFim = cbUFFim->currentText();
    m_os.descricaoServico = edtDescricao->text();
    m_os.tipoServico = cbTipoServico->currentIndex();
    m_os.respSeg = cbRespSeg->currentIndex();
    m_os.nApolice = edtApolice->text();
    m_os.xSeg = edtSeguradora->text();
    m_os.taf = edtTAF->text();
    m_os.nroRegEstadual = edtRegistroEstadual->text();
    const std::pair<QLineEdit*, Currency*> valores[] = {
        {edtQtd, &m_os.qtd},  {edtTotal, &m_os.total},    {edtRecebido, &m_os.recebido},
        {edtPis, &m_os.vpis}, {edtCofins, &m_os.vcofins}, {edtInss, &m_os.vinss},
        {edtIr, &m_os.vir},   {edtCsll, &m_os.vclss},     {edtTributos, &m_os.vtottrib}};
    for (const auto& [e, v] : valores) {
        const std::optional<Currency> n = numeroDigitado(e->text());
        if (!n) {
            Mensagens::atencao(QStringLiteral("Valor inválido: %1").arg(e->text()));
            e->setFocus();
            return false;
        }
        *v = *n;
    }
    return true;
}

void TfrmCadCTeOS::btnGravarClick() {
    // The situation is tested first, so for a record that is not open the controls are not even
    // read into m_os.
    if (m_os.situacao != situacaoOS::Aberta || !lerControles())
        return;
    // Each missing field is named and gets the focus.
    const std::pair<bool, QWidget*> faltas[] = {{m_os.tomador <= 0, cbTomador},
                                                {m_os.transportador <= 0, cbTransportador},
                                                {m_os.cfop <= 0, cbCFOP},
                                                {m_os.codMunIni <= 0, cbOrigem},
                                                {m_os.codMunFim <= 0, cbDestino}};
    // The entries follow the order of the form and the loop stops at the first gap: with carrier
    // and CFOP both missing, the carrier gets the focus and the CFOP is reached on a later
    // attempt. A box with no selection counts as missing, since its data converts to 0.
    for (const auto& [falta, controle] : faltas)
        if (falta) {
            // guardar stands left of the || so that it runs even when m_gravou is already true;
            // the other way round it would be skipped. An earlier success is kept if this call
            // fails, and the window stays open either way.
            m_gravou = guardar(502, [this] { m_servico.gravar(m_os); }) || m_gravou;
            controle->setFocus();
            return;
        }
    // The window closes only when the save succeeded; otherwise it stays open with what was typed.
    if (guardar(503, [this] { m_servico.gravar(m_os); })) {
        m_gravou = true;
        accept();
    }
}

// Closes without reading the controls, so edits since the last save attempt are dropped without a
// question.
void TfrmCadCTeOS::btnCancelarClick() {
    reject();
}
