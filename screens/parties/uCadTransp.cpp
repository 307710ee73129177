/*
 * Edits one carrier and its drivers in a modal form. incluir() and alterar() fill m_registro and
 * m_chave, mostrar() runs the dialog, and the result in FRetornoCadastro goes back to the caller.
 * escrever() copies a record to the editors and transportadoraTela() reads them back over
 * m_registro; both lookups go through that pair as well. A null m_chave means the carrier is not
 * stored yet, and every driver operation depends on that key. m_escrevendo is raised while code
 * fills the widgets, so that their change signals are not taken for typing.
 */
#include "uCadTransp.h"

#include "ConsultaCep.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaValidador.h"
#include "Rotinas.h"
#include "uListaEdicao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    // Inside a dialog a QPushButton is auto-default, so Enter in a text field would press one of
    // them; this turns that off.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmCadTransp::TfrmCadTransp(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_cadastro(std::make_unique<CadastroTransportadoras>(contexto.conexao(), contexto.sessao())) {
    setObjectName(QStringLiteral("frmCadTransp"));
    setWindowTitle(QStringLiteral("Cadastro de Transportadora / Motorista"));
    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de transportadoras?");
    resize(720, 560);
    const auto edit = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(largura);
        return e;
    };
    edtCodigo = edit("edtCodigo", 10);
    edtCodigo->setReadOnly(true);
    edtNome = edit("edtNome", 50);
    edtEndereco = edit("edtEndereco", 50);
    edtNumero = edit("edtNumero", 10);
    edtBairro = edit("edtBairro", 35);
    edtCEP = new QLineEdit(this);
    edtCEP->setObjectName(QStringLiteral("edtCEP"));
    // With a mask set, text() returns the separators too and drops the blanks, so an empty field
    // reads as ".-" and not as an empty string.
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    btnCEP = botao(this, "btnCEP", "Pesquisar CEP");
    cidade = new ortaga::forms::SeletorCidade(this);
    cbUF = ortaga::forms::novaListaUF(this);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    edtCNPJ = new QLineEdit(this);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    btnCNPJ = botao(this, "btnCNPJ", "Pesquisar Pessoa Jurídica");
    edtIE = edit("edtIE", 20);
    cbPessoa = new QComboBox(this);
    cbPessoa->setObjectName(QStringLiteral("cbPessoa"));
    // Text and data are the same value, so escrever() can find the stored type with findData() and
    // transportadoraTela() can read it back from currentData().
    for (const QString& t : {Fisica, Juridica})
        cbPessoa->addItem(t, t);
    // Adding the first item to a combo box selects it; -1 undoes that, and mascaraDocumento()
    // takes it as "no type chosen".
    cbPessoa->setCurrentIndex(-1);
    edtApelido = edit("edtApelido", 40);

    auto* motoristas = new QGroupBox(QStringLiteral("Motoristas"), this);
    gridMotoristas = new QTableWidget(0, 2, motoristas);
    gridMotoristas->setObjectName(QStringLiteral("gridMotoristas"));
    gridMotoristas->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("CPF")});
    gridMotoristas->horizontalHeader()->setStretchLastSection(true);
    gridMotoristas->verticalHeader()->hide();
    btnMotoristaNovo = botao(motoristas, "btnMotoristaNovo", "Incluir");
    btnMotoristaExcluir = botao(motoristas, "btnMotoristaExcluir", "Excluir");
    auto* vm = new QVBoxLayout(motoristas);
    vm->addWidget(gridMotoristas);
    auto* hm = new QHBoxLayout;
    hm->addWidget(btnMotoristaNovo);
    hm->addWidget(btnMotoristaExcluir);
    hm->addStretch();
    vm->addLayout(hm);

    btnGravar = botao(this, "btnGravar", "F5 | Gravar");
    btnCancelar = botao(this, "btnCancelar", "Esc | Cancelar");
    const auto comBotao = [this](QLineEdit* e, QPushButton* b) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        h->addWidget(b);
        return w;
    };
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Proprietário"), edtNome);
    f->addRow(QStringLiteral("Endereço"), edtEndereco);
    f->addRow(QStringLiteral("Número"), edtNumero);
    f->addRow(QStringLiteral("Bairro"), edtBairro);
    f->addRow(QStringLiteral("F2 | CEP"), comBotao(edtCEP, btnCEP));
    f->addRow(QStringLiteral("Cidade"), cidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QStringLiteral("F2 | CPF/CNPJ"), comBotao(edtCNPJ, btnCNPJ));
    f->addRow(QStringLiteral("RG/IE"), edtIE);
    f->addRow(QStringLiteral("Pessoa"), cbPessoa);
    f->addRow(QStringLiteral("Apelido"), edtApelido);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnGravar);
    h->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(motoristas, 1);
    v->addLayout(h);

    // This table drives three things: the change tracking below, escrever() and
    // transportadoraTela(). A text field added here is loaded, saved and tracked with no other
    // change. Values that do not sit in a plain QLineEdit (state, person type, city, code) are
    // handled by hand in both methods.
    m_textos = {
        {edtNome, &TransportadoraCadastro::nome},     {edtEndereco, &TransportadoraCadastro::endereco},
        {edtNumero, &TransportadoraCadastro::numero}, {edtBairro, &TransportadoraCadastro::bairro},
        {edtCEP, &TransportadoraCadastro::cep},       {edtCNPJ, &TransportadoraCadastro::documento},
        {edtIE, &TransportadoraCadastro::ie},         {edtApelido, &TransportadoraCadastro::apelido}};
    for (const auto& [e, campo] : m_textos)
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_escrevendo)
                m_sujo = true;
        });
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so loading a
    // record does not mark the form as changed.
    for (QComboBox* c : {cbUF, cbPessoa})
        connect(c, &QComboBox::activated, this, [this] { m_sujo = true; });
    connect(cbPessoa, &QComboBox::activated, this, [this] { mascaraDocumento(); });
    // A code that finds no city leaves m_cidade with the last known name, which
    // transportadoraTela() then falls back on.
    connect(cidade, &ortaga::forms::SeletorCidade::alterada, this, [this] {
        if (cidade->localizada())
            m_cidade = cidade->nome();
        m_sujo = true;
    });
    // An empty nickname takes the owner's name, cut to the 40 characters the nickname holds; a
    // name may have 50.
    connect(edtApelido, &QLineEdit::editingFinished, this, [this] {
        if (edtApelido->text().trimmed().isEmpty())
            edtApelido->setText(edtNome->text().left(40));
    });
    // Each finished cell edit is stored at once, without waiting for F5. Filling the grid from
    // code emits the same signal, hence the test of m_escrevendo.
    connect(gridMotoristas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_escrevendo)
            gravarMotorista(item->row());
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    connect(btnCEP, &QPushButton::clicked, this, [this] { btnCEPClick(); });
    connect(btnCNPJ, &QPushButton::clicked, this, [this] { btnCNPJClick(); });
    connect(btnMotoristaNovo, &QPushButton::clicked, this, [this] { btnMotoristaNovoClick(); });
    connect(btnMotoristaExcluir, &QPushButton::clicked, this, [this] { btnMotoristaExcluirClick(); });
    teclaBotao(Qt::Key_F5, btnGravar);
    // F2 depends on the field that has the focus. It goes through click(), which does nothing on a
    // disabled button, so the key obeys the same lock as the mouse.
    teclaEm(Qt::Key_F2, edtCEP, [this] { btnCEP->click(); });
    teclaEm(Qt::Key_F2, edtCNPJ, [this] { btnCNPJ->click(); });
}

TfrmCadTransp::~TfrmCadTransp() = default;

// The form lives on the stack: its modal loop ends inside the member call, and the result is
// returned by value before the form is destroyed.
TRetornoCadastro TfrmCadTransp::incluir(ortaga::Contexto& contexto, QWidget* parent) {
    TfrmCadTransp tela(contexto, parent);
    return tela.incluir();
}

TRetornoCadastro TfrmCadTransp::alterar(ortaga::Contexto& contexto, const QVariant& codigo, QWidget* parent) {
    TfrmCadTransp tela(contexto, parent);
    return tela.alterar(codigo);
}

// The null key makes pendente() true, so F5 stores a new carrier even if nothing was typed, and it
// makes gravarTransportadora() ask for an insert.
TRetornoCadastro TfrmCadTransp::incluir() {
    m_chave = QVariant();
    escrever(m_cadastro->novaTransportadora());
    return mostrar();
}

// An unknown code gives a message and a default result, and the form is not shown. The key has to
// be set before mostrar(), because the drivers are loaded by it when the form appears.
TRetornoCadastro TfrmCadTransp::alterar(const QVariant& codigo) {
    const auto transportadora = m_cadastro->lerTransportadora(codigo.toInt());
    if (!transportadora) {
        Mensagens::informacao(QStringLiteral("Registro não encontrado!"));
        return {};
    }
    m_chave = codigo;
    escrever(*transportadora);
    return mostrar();
}

// The dialog's own exit code is not used. FRetornoCadastro is filled at the moment of saving, so a
// carrier stored while adding a driver is reported even if the form is then cancelled.
TRetornoCadastro TfrmCadTransp::mostrar() {
    ortaga::forms::executarModal(*this);
    return FRetornoCadastro;
}

// escrever() ran before the city list was loaded and could only write the code into its field;
// here the list is filled first, and then definir() selects the record's city.
void TfrmCadTransp::PosOnShow() {
    cidade->carregar(m_cadastro->pessoas().cidades());
    cidade->definir(m_registro.codCidade);
    carregarMotoristas();
    edtNome->setFocus();
}

// Fits the document's mask to the person type. The text is taken before the mask changes and set
// again afterwards, so that it is laid out by the new mask: 12345678901 becomes 123.456.789-01 for
// a natural person.
void TfrmCadTransp::mascaraDocumento() {
    const QString documento = edtCNPJ->text();
    // No person type yet: no mask, so that a CNPJ typed first is not cut to a CPF's 11 digits.
    if (cbPessoa->currentIndex() < 0) {
        // Removing a mask also lifts the length limit, and the limit cannot be set while a mask is
        // active, so the order matters. 18 is the length of a punctuated CNPJ: 14 characters and 4
        // separators.
        edtCNPJ->setInputMask(QString());
        edtCNPJ->setMaxLength(18);
    } else {
        // N accepts letters as well as digits and > turns them to upper case, so the first 12
        // positions of a CNPJ may be alphanumeric while the last two must be digits.
        edtCNPJ->setInputMask(cbPessoa->currentData().toString() == Juridica
                                  ? QStringLiteral(">NN.NNN.NNN/NNNN-99;_")
                                  : QStringLiteral("999.999.999-99;_"));
    }
    edtCNPJ->setText(documento);
}

// Shows a record and makes it the base for later reads. The person type and its mask come before
// the texts: a CPF mask left by the previous record would cut a CNPJ to 11 digits. m_chave and
// m_sujo are left to the callers.
void TfrmCadTransp::escrever(const TransportadoraCadastro& t) {
    m_escrevendo = true;
    m_registro = t;
    cbPessoa->setCurrentIndex(cbPessoa->findData(t.pessoa));
    mascaraDocumento();
    edtCodigo->setText(QString::number(t.codigo));
    for (const auto& [e, campo] : m_textos)
        e->setText(t.*campo);
    // The state is trimmed, so "SP " still finds "SP". A null or unknown state leaves nothing
    // selected.
    cbUF->setCurrentIndex(t.uf.isNull() ? -1 : cbUF->findData(t.uf.trimmed()));
    m_cidade = t.cidade;
    // Before PosOnShow() the list has no cities to select from, so just the code is written.
    if (cidade->cbCidade->count() > 0)
        cidade->definir(t.codCidade);
    else
        cidade->edtCodigo->setText(QString::number(t.codCidade));
    m_escrevendo = false;
}

// Starts from m_registro, so that whatever has no editor here is saved unchanged. A combo box with
// no selection likewise keeps the record's value instead of blanking it.
TransportadoraCadastro TfrmCadTransp::transportadoraTela() const {
    TransportadoraCadastro t = m_registro;
    for (const auto& [e, campo] : m_textos)
        t.*campo = e->text();
    if (cbUF->currentIndex() >= 0)
        t.uf = cbUF->currentData().toString();
    if (cbPessoa->currentIndex() >= 0)
        t.pessoa = cbPessoa->currentData().toString();
    t.codCidade = cidade->codigo();
    t.cidade = cidade->localizada() ? cidade->nome() : m_cidade;
    // Once the carrier is stored its key decides the code; until then the code given by
    // novaTransportadora() stays.
    if (!m_chave.isNull())
        t.codigo = m_chave.toInt();
    return t;
}

void TfrmCadTransp::aplicar(const QVariantMap& valores) {
    aplicar(comValores(transportadoraTela(), valores));
}

// Puts a lookup's result on the form as if it had been typed: the key stays, so the next save
// still updates the same carrier, and m_sujo makes F5 write it.
void TfrmCadTransp::aplicar(const TransportadoraCadastro& transportadora) {
    const QVariant chave = m_chave;
    escrever(transportadora);
    m_chave = chave;
    m_sujo = true;
}

// Turns the field named by a refused save into the widget to focus. The city answers with its code
// field, and a null result means that there is no widget to go to.
QWidget* TfrmCadTransp::editor(CampoTransportadora campo) const {
    switch (campo) {
    case CampoTransportadora::Nenhum:
        return nullptr;
    case CampoTransportadora::Pessoa:
        return cbPessoa;
    case CampoTransportadora::Documento:
        return edtCNPJ;
    case CampoTransportadora::Ie:
        return edtIE;
    case CampoTransportadora::Nome:
        return edtNome;
    case CampoTransportadora::Endereco:
        return edtEndereco;
    case CampoTransportadora::Bairro:
        return edtBairro;
    case CampoTransportadora::Cidade:
        return cidade->edtCodigo;
    case CampoTransportadora::Uf:
        return cbUF;
    case CampoTransportadora::Cep:
        return edtCEP;
    }
    return nullptr;
}

// Stores the carrier and returns whether it worked; on failure the user has already been told and
// the form stays as typed.
bool TfrmCadTransp::gravarTransportadora() {
    // F5 does not move the focus by itself. Moving it here ends the edit in progress, so that a
    // pending editingFinished, such as the one that fills the nickname, runs before the form is
    // read.
    edtCNPJ->setFocus();
    try {
        // If gravar() throws, m_chave is not assigned, so a new carrier is still new and the next
        // attempt is an insert again.
        m_chave = m_cadastro->gravar(transportadoraTela(), m_chave.isNull());
    } catch (const ortaga::ErroCampo& e) {
        // The message comes first, so that the focus lands on the refused field after the box is
        // closed.
        mostrarMensagem(e.tipo(), e.mensagem());
        if (QWidget* w = editor(campoTransportadora(e.campo())))
            w->setFocus();
        return false;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return false;
    }
    // Reads the carrier back, so that later reads of the form start from what was stored.
    if (const auto lida = m_cadastro->lerTransportadora(m_chave.toInt()))
        m_registro = *lida;
    edtCodigo->setText(m_chave.toString());
    m_sujo = false;
    FRetornoCadastro.Alterado = true;
    FRetornoCadastro.Identificador = m_chave;
    return true;
}

// With nothing pending the form closes without writing; a refused save keeps it open.
void TfrmCadTransp::btnGravarClick() {
    if (pendente() && !gravarTransportadora())
        return;
    accept();
}

void TfrmCadTransp::btnCEPClick() {
    // Blocks a second lookup, by click or by F2, while this one runs. Both outcomes and a caught
    // error reach the line that enables the button again.
    btnCEP->setEnabled(false);
    try {
        TOrtaCEP cep;
        // The lambda turns the city name and state of the answer into the IBGE code that the
        // register keeps.
        const auto valores = valoresPorCep(
            cep, edtCEP->text(), ColunasTransportadora,
            [this](const QString& n, const QString& uf) { return m_cadastro->pessoas().codigoIbge(n, uf); });
        if (!valores)
            Mensagens::simples(QStringLiteral("Nenhum Endereço encontrado"));
        else
            aplicar(*valores);
    } catch (const ortaga::Erro& e) {
        Mensagens::simples(e.mensagem());
    }
    btnCEP->setEnabled(true);
}

void TfrmCadTransp::btnCNPJClick() {
    // Only Juridica passes, so a form with no person type chosen gets this message too.
    if (cbPessoa->currentData().toString() != Juridica) {
        Mensagens::simples(QStringLiteral("Não é possivel buscar informações de pessoas físicas!"));
        return;
    }
    try {
        const QString documento = edtCNPJ->text();
        // ValidarCNPJ() returns the text of the error, empty when the number is valid. Throwing it
        // sends a bad number and a failed lookup to the same handler, before any request is made.
        if (const QString erro = ortaga::validador::ValidarCNPJ(documento); !erro.isEmpty())
            throw ortaga::Erro(erro);
        TDMRotinas rotinas;
        rotinas.Pessoa.Clear();
        rotinas.BuscaCNPJ(semPontuacao(documento));
        aplicar(comCnpj(transportadoraTela(), rotinas.Pessoa, [this](const QString& n, const QString& uf) {
            return m_cadastro->pessoas().codigoIbge(n, uf);
        }));
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

// Drivers --------------------------------------------------------------------------------------------------

void TfrmCadTransp::carregarMotoristas() {
    // m_motoristas, m_gravados and the grid rows are parallel: index r is the same driver in all
    // three, and whatever adds or removes a row must keep them so. A carrier without a key has no
    // drivers to read.
    m_motoristas.clear();
    m_gravados.clear();
    if (!m_chave.isNull())
        m_motoristas = contexto().servico<MotoristasTransportadoras>().lista(m_chave);
    for (qsizetype i = 0; i < m_motoristas.size(); ++i)
        m_gravados << true;
    // setItem() emits itemChanged; without the flag, each driver loaded would be written straight
    // back.
    m_escrevendo = true;
    gridMotoristas->setRowCount(static_cast<int>(m_motoristas.size()));
    for (int r = 0; r < m_motoristas.size(); ++r) {
        gridMotoristas->setItem(r, 0, new QTableWidgetItem(m_motoristas[r].nome));
        gridMotoristas->setItem(r, 1, new QTableWidgetItem(m_motoristas[r].cpf));
    }
    m_escrevendo = false;
}

// Stores one driver row after a cell edit. It works on a copy and replaces the entry only after
// gravar() succeeds, so a failure leaves the lists as they were.
void TfrmCadTransp::gravarMotorista(int linha) {
    if (linha < 0 || linha >= m_motoristas.size() || m_chave.isNull())
        return;
    Motorista m = m_motoristas[linha];
    const auto texto = [this, linha](int coluna) {
        // A cell that was never given an item returns null and counts as empty text.
        const QTableWidgetItem* i = gridMotoristas->item(linha, coluna);
        return i ? i->text().trimmed().toUpper() : QString();
    };
    m.nome = texto(0).left(50);
    m.cpf = texto(1);
    try {
        // The last argument asks for an insert. On a new row, leaving the name inserts the driver
        // and sets m_gravados, so the CPF typed next updates that same driver by the code returned
        // here.
        m.codigo = contexto().servico<MotoristasTransportadoras>().gravar(m_chave, m, !m_gravados[linha]);
        m_motoristas[linha] = m;
        m_gravados[linha] = true;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmCadTransp::btnMotoristaNovoClick() {
    // The carrier is saved first, after its checks, so that the driver has its key.
    if (pendente() && !gravarTransportadora())
        return;
    // The list grows before the grid, and the current row count is the new index in both. The
    // driver is not stored yet; that happens when one of its cells is changed.
    m_motoristas << contexto().servico<MotoristasTransportadoras>().novo(m_chave);
    m_gravados << false;
    m_escrevendo = true;
    const int r = gridMotoristas->rowCount();
    gridMotoristas->setRowCount(r + 1);
    gridMotoristas->setItem(r, 0, new QTableWidgetItem);
    gridMotoristas->setItem(r, 1, new QTableWidgetItem);
    // The flag must be down before the cell editor opens, or the name typed there would not be
    // saved.
    m_escrevendo = false;
    gridMotoristas->setCurrentCell(r, 0);
    gridMotoristas->setFocus();
    gridMotoristas->editItem(gridMotoristas->item(r, 0));
}

void TfrmCadTransp::btnMotoristaExcluirClick() {
    // The row is tested before the question, so nothing is asked when no driver is selected.
    const int r = gridMotoristas->currentRow();
    if (r < 0 || r >= m_motoristas.size() ||
        !Mensagens::confirmacao(QStringLiteral("Deseja excluir o motorista selecionado?")))
        return;
    try {
        // A row that was never stored has nothing to delete in the database; the reload below is
        // enough to drop it.
        if (m_gravados[r])
            contexto().servico<MotoristasTransportadoras>().excluir(m_chave, m_motoristas[r].codigo);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Runs after a failure too, so the grid ends up showing the drivers that are stored.
    carregarMotoristas();
}
