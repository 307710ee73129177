/*
 * Runs the bank collection screens: the settings form, the list of remittances, the entry window
 * for one remittance, and its printed report. Database work goes through Cobranca, which each
 * window builds for itself on the context's connection and session. The list window works on the
 * rows ListaRemessas read last and reads them again through AbrirConsulta after a change, so a
 * row's id is copied before that happens. The entry window ties titles to the remittance's uuid as
 * soon as they are included, before the remittance itself is saved, and releases them if a new one
 * is abandoned. User rights show up as button visibility, which the changing commands test again
 * when they run.
 */
#include "uRemessa.h"

#include "Boleto.h"
#include "Formatos.h"
#include "Mensagens.h"
#include "Programa.h"
#include "ReportDataset.h"
#include "ReportPreview.h"
#include "TelasFinanceiroInterno.h"
#include "ufuncoes.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// The grid starts with no rows and is display only. Single selection of whole rows lets the caller
// treat currentRow() as the one chosen record.
QTableWidget* novaGrade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grid takes ownership of the item, and setItem deletes one already in that cell. The row must
// exist by then, so callers set the row count first.
void celula(QTableWidget* g, int linha, int coluna, const QString& texto, bool direita = false) {
    auto* i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, i);
}

// A date that was never set is invalid and gives an empty string, so a remittance not yet
// generated or processed shows a blank cell.
QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// Length and, for numbers, range are limited while typing. With a length of 4 the validator's
// ceiling is 32767, though four characters already stop at 9999. With a length of 9 the ceiling is
// 999999999, which still fits the int that btnGravarClick converts to.
QLineEdit* campo(QWidget* pai, const char* nome, int tamanho, bool numerico = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    if (numerico)
        e->setValidator(new QIntValidator(0, tamanho <= 4 ? 32767 : 999999999, e));
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

TfrmCBRconfig::TfrmCBRconfig(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_cobranca(contexto.conexao(), contexto.sessao()) {
    // Builds the fields first, then the layout and connections, then applies the rights, and loads
    // the stored values last, when every widget they go into exists.
    setObjectName(QStringLiteral("frmCBRconfig"));
    setWindowTitle(QStringLiteral("Configurações da Cobrança"));
    resize(820, 560);

    edtRemessa = campo(this, "edtRemessa", 300);
    edtRetorno = campo(this, "edtRetorno", 300);
    edtBackup = campo(this, "edtBackup", 300);
    for (QLineEdit* e : {edtRemessa, edtRetorno, edtBackup})
        manterCaixa(e);
    cbLayout = new QComboBox(this);
    cbLayout->setObjectName(QStringLiteral("cbLayout"));
    cbLayout->addItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 400")});
    edtNumeroInicial = campo(this, "edtNumeroInicial", 9, true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The item texts are themselves the stored value: btnGravarClick saves currentText() and
    // loading looks the text up again, so renaming a type affects settings already saved.
    cbTipo->addItems(ortaga::boleto::tiposCobranca());
    edtBanco = campo(this, "edtBanco", 4, true);
    edtAgencia = campo(this, "edtAgencia", 4, true);
    edtAgenciaDigito = campo(this, "edtAgenciaDigito", 10);
    edtConta = campo(this, "edtConta", 15);
    edtContaDigito = campo(this, "edtContaDigito", 1);
    edtCedente = campo(this, "edtCedente", 20);
    edtConvenio = campo(this, "edtConvenio", 15);
    edtEspecie = campo(this, "edtEspecie", 3);
    edtMoeda = campo(this, "edtMoeda", 10);
    edtAceite = campo(this, "edtAceite", 10);
    edtCarteira = campo(this, "edtCarteira", 15);
    edtModalidade = campo(this, "edtModalidade", 15);
    edtLocal = campo(this, "edtLocal", 100);
    edtInstrucao1 = campo(this, "edtInstrucao1", 286);
    btnGravar = botao(this, QStringLiteral("F5 | Gravar"), "btnGravar");
    btnCancelar = botao(this, QStringLiteral("F11 | Cancelar"), "btnCancelar");

    // Held in a member so that the folder choice can be replaced without touching the buttons. An
    // empty field starts the dialog at the user's home folder, and a cancelled dialog returns an
    // empty string.
    escolherPasta = [this](const QString& inicio) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione um diretório"),
                                                 inicio.isEmpty() ? QDir::homePath() : inicio);
    };
    auto* pastas = new QGroupBox(QStringLiteral("Diretórios"), this);
    auto* gp = new QGridLayout(pastas);
    int linha = 0;
    for (const auto& [rotulo, edit] : {std::pair{QStringLiteral("Remessa"), edtRemessa},
                                       {QStringLiteral("Retorno"), edtRetorno},
                                       {QStringLiteral("Diretório de backup do recebimento"), edtBackup}}) {
        auto* b = botao(pastas, QStringLiteral("..."), "btnPasta");
        // Replaces the shared name with one per field by dropping the "edt" prefix: "edtRemessa"
        // gives "btnPastaRemessa".
        b->setObjectName(QStringLiteral("btnPasta") + edit->objectName().mid(3));
        // The edit pointer is copied into the lambda, because the loop's own variables are gone by
        // the time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, e = edit] {
            const QString p = escolherPasta(e->text());
            // An empty path means the dialog was cancelled, and the folder already typed must
            // stay.
            if (!p.isEmpty())
                e->setText(QDir::toNativeSeparators(p));
        });
        gp->addWidget(new QLabel(rotulo, pastas), linha, 0);
        gp->addWidget(edit, linha, 1);
        gp->addWidget(b, linha, 2);
        ++linha;
    }
    auto* notaPastas = new QLabel(QStringLiteral("As pastas de retorno e de backup precisam existir, mas os "
                                                 "arquivos de retorno do banco não são lidos: as baixas dos "
                                                 "boletos pagos são feitas em Contas a Receber."),
                                  pastas);
    notaPastas->setObjectName(QStringLiteral("lblNotaPastas"));
    notaPastas->setWordWrap(true);
    gp->addWidget(notaPastas, linha, 0, 1, 3);

    auto* banco = new QGroupBox(QStringLiteral("Banco"), this);
    auto* g = new QGridLayout(banco);
    // Puts the label in column c and its control in c + 1, so pairs start at columns 0 and 2. A
    // second control, such as the digit of the branch or the account, shares the cell at a 3 to 1
    // width.
    const auto par = [&](int l, int c, const QString& rotulo, QWidget* w, QWidget* w2 = nullptr) {
        g->addWidget(new QLabel(rotulo, banco), l, c);
        if (w2) {
            auto* h = new QHBoxLayout;
            h->addWidget(w, 3);
            h->addWidget(w2, 1);
            g->addLayout(h, l, c + 1);
        } else {
            g->addWidget(w, l, c + 1);
        }
    };
    par(0, 0, QStringLiteral("Layout"), cbLayout);
    par(0, 2, QStringLiteral("Numeração Inicial"), edtNumeroInicial);
    par(1, 0, QStringLiteral("Tipo"), cbTipo);
    par(1, 2, QStringLiteral("Banco"), edtBanco);
    par(2, 0, QStringLiteral("Agência"), edtAgencia, edtAgenciaDigito);
    par(2, 2, QStringLiteral("Conta"), edtConta, edtContaDigito);
    par(3, 0, QStringLiteral("Código Cedente"), edtCedente);
    par(3, 2, QStringLiteral("Convenio"), edtConvenio);
    par(4, 0, QStringLiteral("Espécie"), edtEspecie);
    par(4, 2, QStringLiteral("Moeda"), edtMoeda);
    par(5, 0, QStringLiteral("Aceite"), edtAceite);
    par(5, 2, QStringLiteral("Carteira"), edtCarteira);
    par(6, 0, QStringLiteral("Modalidade"), edtModalidade);

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    for (QComboBox* c : {cbTipo, cbLayout})
        connect(c, &QComboBox::currentTextChanged, this, [this] { mostrarAviso(); });
    for (QLineEdit* e : {edtConvenio, edtCarteira, edtAgencia, edtConta, edtContaDigito})
        connect(e, &QLineEdit::textChanged, this, [this] { mostrarAviso(); });

    auto* textos = new QFormLayout;
    textos->addRow(QStringLiteral("Local de Pagamento"), edtLocal);
    textos->addRow(new QLabel(
        QStringLiteral("Instrução 1 (Texto de responsabilidade do beneficiário.)  286 Caracteres"), this));
    textos->addRow(edtInstrucao1);
    auto* bs = new QHBoxLayout;
    bs->addStretch();
    bs->addWidget(btnGravar);
    bs->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pastas);
    v->addWidget(banco);
    v->addWidget(lblAviso);
    v->addLayout(textos);
    v->addStretch();
    v->addLayout(bs);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnGravar);
    teclaBotao(Qt::Key_F11, btnCancelar);

    Habilitacoes(QStringLiteral("Configurao1"));
    // Either right is enough, since the same form creates the settings the first time and changes
    // them later. btnGravarClick tests this visibility, so hiding the button also closes the
    // command itself.
    btnGravar->setVisible(sessao().supervisor || direitos.editar || direitos.incluir);

    const auto lida = m_cobranca.lerConfig();
    m_config = lida ? *lida : Cobranca::configNova(contexto.sessao().empresa, ortaga::pastaPrograma());
    if (!lida)
        Cobranca::configNova(contexto.sessao().empresa, ortaga::pastaPrograma());
    edtRemessa->setText(m_config.direnvia);
    edtRetorno->setText(m_config.dirrecebe);
    edtBackup->setText(m_config.dirrecebebkp);
    // Anything stored other than "CNAB 400", an empty value included, is shown as "CNAB 240", so
    // the box always holds one of its two layouts.
    cbLayout->setCurrentText(m_config.cnab == QLatin1String("CNAB 400") ? m_config.cnab
                                                                        : QStringLiteral("CNAB 240"));
    // A null number becomes an empty field, not "0". The numero helper in btnGravarClick does the
    // reverse, so a value left blank stays null through a load and a save.
    edtNumeroInicial->setText(m_config.numeroBoleto.isNull() ? QString() : m_config.numeroBoleto.toString());
    // findText returns -1 for a type that is not in the list, and max turns that into 0. The first
    // type is then selected, and it is what a save would store.
    cbTipo->setCurrentIndex(std::max(0, int(cbTipo->findText(m_config.tipoCobranca))));
    edtBanco->setText(m_config.codBanco.isNull() ? QString() : m_config.codBanco.toString());
    edtAgencia->setText(m_config.agencia.isNull() ? QString() : m_config.agencia.toString());
    edtAgenciaDigito->setText(m_config.agenciaD);
    edtConta->setText(m_config.conta);
    edtContaDigito->setText(m_config.contaDig);
    edtCedente->setText(m_config.codCedente);
    edtConvenio->setText(m_config.convenio);
    edtEspecie->setText(m_config.especieDoc);
    edtMoeda->setText(m_config.cobMoeda);
    edtAceite->setText(m_config.cobAceite);
    edtCarteira->setText(m_config.carteira);
    edtModalidade->setText(m_config.modalidade);
    edtLocal->setText(m_config.localPagto);
    edtInstrucao1->setText(m_config.instrucao1);
    // Needed even though the fields are connected to the warning: setting a value equal to the one
    // already shown emits no change signal, so a form loaded with blanks and defaults might never
    // have triggered it.
    mostrarAviso();
}

// Judges what is on the form now, not m_config, so the warning follows the typing and the check
// before saving sees the same values. Just the parts of the Cedente that come from this form's
// convenio, agency and account fields are filled in.
ortaga::boleto::AvisoConfiguracao TfrmCBRconfig::aviso() const {
    ortaga::boleto::Cedente c;
    c.convenio = edtConvenio->text().trimmed();
    c.agencia = edtAgencia->text().trimmed();
    c.conta = edtConta->text().trimmed();
    c.contaDigito = edtContaDigito->text().trimmed();
    return ortaga::boleto::avisoConfiguracao(
        cbTipo->currentText(), ortaga::boleto::layoutDe(cbLayout->currentText()), c, edtCarteira->text());
}

// The style is set on both outcomes, because an empty style sheet is what removes the red and bold
// once the problem is corrected.
void TfrmCBRconfig::mostrarAviso() {
    const ortaga::boleto::AvisoConfiguracao a = aviso();
    lblAviso->setText(a.texto);
    lblAviso->setStyleSheet(a.impede ? QStringLiteral("color: #b00020; font-weight: bold;") : QString());
}

void TfrmCBRconfig::btnGravarClick() {
    // isVisibleTo asks whether the button itself is hidden within this window, so the answer
    // reflects the user's right even while the window is not on screen.
    if (!btnGravar->isVisibleTo(this))
        return;
    // A blank field is stored as null and not as zero. Letters cannot reach toInt here, since the
    // three fields it is used on have integer validators.
    const auto numero = [](QLineEdit* e) {
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed().toInt());
    };
    // Starts from the settings as loaded, so any member without a field on this form keeps its
    // value through the save.
    ConfigCobranca c = m_config;
    c.empresa = sessao().empresa;
    c.direnvia = edtRemessa->text().trimmed();
    c.dirrecebe = edtRetorno->text().trimmed();
    c.dirrecebebkp = edtBackup->text().trimmed();
    c.cnab = cbLayout->currentText();
    c.numeroBoleto = numero(edtNumeroInicial);
    c.tipoCobranca = cbTipo->currentText();
    c.codBanco = numero(edtBanco);
    c.agencia = numero(edtAgencia);
    c.agenciaD = edtAgenciaDigito->text();
    c.conta = edtConta->text();
    c.contaDig = edtContaDigito->text();
    c.codCedente = edtCedente->text();
    c.convenio = edtConvenio->text();
    c.especieDoc = edtEspecie->text();
    c.cobMoeda = edtMoeda->text();
    c.cobAceite = edtAceite->text();
    c.carteira = edtCarteira->text();
    c.modalidade = edtModalidade->text();
    c.localPagto = edtLocal->text();
    c.instrucao1 = edtInstrucao1->text();
    // The settings are kept as typed; a type without a module is told now, not at the first slip.
    if (const auto a = aviso(); a.impede)
        Mensagens::atencao(a.texto +
                           QStringLiteral("\r\nA configuração será gravada, mas os boletos e as remessas "
                                          "só serão emitidos depois de corrigida."));
    try {
        m_cobranca.gravarConfig(c);
    } catch (const std::exception& e) {
        // On failure the window stays open with everything typed, and m_config keeps the values
        // last loaded or saved.
        Mensagens::erro(
            QStringLiteral("Ocorreu o erro abaixo no processo, favor contactar suporte!\r\n\r\n") +
            ortaga::mensagemDe(e));
        return;
    }
    m_config = c;
    accept();
}

// ---------------------------------------------------------------------------------------------------------

// The company's remittances as the rows of the list, newest first; the rows last read stay typed for the
// window. Remittances are made and changed by their register and their commands, never through the list.
class ListaRemessas : public ortaga::Cadastro {
public:
    explicit ListaRemessas(ortaga::Contexto& contexto) : m_cobranca(contexto.conexao(), contexto.sessao()) {}

    QString colunaChave() const override { return QStringLiteral("ID_CBR_REMESSA"); }
    // The request is ignored: each call reads the remittances anew and refills m_remessas, which
    // ends every pointer given out by remessa(). On failure the typed rows are emptied too, so the
    // window cannot act on rows from an earlier read. An ortaga::Erro passes on unchanged, and
    // other exceptions are turned into one so the caller has a single type to handle.
    QList<ortaga::Registro> listarRegistros(const ortaga::PedidoLista&) override {
        try {
            m_remessas = m_cobranca.remessas();
        } catch (const ortaga::Erro&) {
            m_remessas.clear();
            throw;
        } catch (const std::exception& e) {
            m_remessas.clear();
            throw ortaga::Erro(ortaga::mensagemDe(e));
        }
        QList<ortaga::Registro> linhas;
        for (const RemessaCobranca& r : m_remessas)
            linhas << linha(r);
        return linhas;
    }
    ortaga::Registro novoRegistro() override { return ortaga::Registro(colunas()); }
    // Answers from the rows last listed and does not go to the database. A key that is not among
    // them gives an empty record.
    ortaga::Registro lerRegistro(const QVariant& chave) override {
        const RemessaCobranca* r = remessa(chave);
        return r ? linha(*r) : ortaga::Registro();
    }
    // Refuses on purpose, so that a generic save through the list cannot go around
    // TfrmREMESSAcadastro and its handling of titles.
    QVariant gravarRegistro(const ortaga::Registro&, const QVariant&) override {
        throw ortaga::Erro(QStringLiteral("A remessa é gravada pela sua tela de cadastro."));
    }
    // Deleting from the list means cancelling the remittance in Cobranca. The rows in memory are
    // left as they were until the list is read again.
    void excluir(const QVariant& chave) override { m_cobranca.cancelarRemessa(chave.toLongLong()); }

    const QList<RemessaCobranca>& remessas() const { return m_remessas; }
    // Returns a pointer into m_remessas, valid until the next listarRegistros. Callers that reload
    // must copy what they need first.
    const RemessaCobranca* remessa(const QVariant& chave) const {
        // A null key would convert to 0, so it is turned away before it can be compared with an
        // id.
        if (chave.isNull())
            return nullptr;
        for (const RemessaCobranca& r : m_remessas)
            if (r.id == chave.toLongLong())
                return &r;
        return nullptr;
    }

    // The grid's columns (dates and times shown as "dd/MM/yyyy hh:mm:ss").
    static QList<ColunaLista> colunasGrade() {
        // A null value converts to an invalid date, which dataHora shows as blank. The same
        // formatter serves the three date columns, and all three are left out of the search.
        const auto quando = [](const QVariant& v, const ortaga::Registro&) {
            return dataHora(v.toDateTime());
        };
        return {{QStringLiteral("ID_CBR_REMESSA"), QStringLiteral("Cód.")},
                {QStringLiteral("DATA"), QStringLiteral("Dt. e Hr. Cadastro"), ColunaLista::Busca::Nenhuma,
                 quando},
                {QStringLiteral("IDBANCO"), QStringLiteral("Banco")},
                {QStringLiteral("AGENCIA"), QStringLiteral("Agência")},
                {QStringLiteral("CONTA"), QStringLiteral("Conta")},
                {QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("Cód. Cedente")},
                {QStringLiteral("CONVENIO"), QStringLiteral("Convênio")},
                {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade")},
                {QStringLiteral("LOCAL_DE_PAGAMENTO"), QStringLiteral("Local de Pagamento")},
                {QStringLiteral("LOCAL_ARQUIVO"), QStringLiteral("Arquivo Gerado")},
                {QStringLiteral("DATA_GERACAO"), QStringLiteral("Dt. e Hr. Geração"),
                 ColunaLista::Busca::Nenhuma, quando},
                {QStringLiteral("DATA_PROC_BANCO"), QStringLiteral("Dt. e Hr. Proc. Banco"),
                 ColunaLista::Busca::Nenhuma, quando}};
    }

private:
    // Field names are taken from the grid's columns, so the two cannot drift apart. A new column
    // also needs its value defined in linha().
    static QStringList colunas() {
        QStringList r;
        for (const ColunaLista& c : colunasGrade())
            r << c.campo;
        return r;
    }
    static ortaga::Registro linha(const RemessaCobranca& r) {
        ortaga::Registro l(colunas());
        l.definir(QStringLiteral("ID_CBR_REMESSA"), r.id);
        l.definir(QStringLiteral("DATA"), r.data);
        l.definir(QStringLiteral("IDBANCO"), r.idBanco);
        l.definir(QStringLiteral("AGENCIA"), r.agencia);
        l.definir(QStringLiteral("CONTA"), r.conta);
        l.definir(QStringLiteral("CODIGO_CEDENTE"), r.codigoCedente);
        l.definir(QStringLiteral("CONVENIO"), r.convenio);
        l.definir(QStringLiteral("MODALIDADE"), r.modalidade);
        l.definir(QStringLiteral("LOCAL_DE_PAGAMENTO"), r.localPagamento);
        l.definir(QStringLiteral("LOCAL_ARQUIVO"), r.localArquivo);
        l.definir(QStringLiteral("DATA_GERACAO"), r.dataGeracao);
        l.definir(QStringLiteral("DATA_PROC_BANCO"), r.dataProcBanco);
        return l;
    }

    Cobranca m_cobranca; // holds only the connection and the session
    QList<RemessaCobranca> m_remessas;
};

namespace {

// Lets the constructor below create the list inside its call to the base class, which takes the
// list over before this window's own members exist.
std::unique_ptr<ListaRemessas> listaRemessas(ortaga::Contexto& contexto) {
    return std::make_unique<ListaRemessas>(contexto);
}

} // namespace

TfrmREMESSAmanutencao::TfrmREMESSAmanutencao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefaultConsulta(contexto, listaRemessas(contexto), parent),
      m_cobranca(contexto.conexao(), contexto.sessao()), m_lista(static_cast<ListaRemessas*>(dtsDefault)) {
    // m_lista is the base's dtsDefault seen under its real type. The cast holds because
    // listaRemessas() made that very object, and nothing here owns it a second time.
    setObjectName(QStringLiteral("frmREMESSAmanutencao"));
    setWindowTitle(QStringLiteral("Remessa Manutenção"));
    resize(1100, 560);
    lista->definirColunas(ListaRemessas::colunasGrade());
    // The three buttons are inserted one by one at count() - 1, worked out again each time. With 6
    // items in the row they land at 5, 6 and 7, which keeps their order and leaves the stretch
    // last.
    btnRemessa = botao(lista, QStringLiteral("F6 |  Remessa"), "btnRemessa");
    btnProcessada = botao(lista, QStringLiteral("F7 | Processada"), "btnProcessada");
    btnImprimir = botao(lista, QStringLiteral("F8 | Imprimir"), "btnImprimir");
    // After "F5 | Atualizar", before the row's stretch.
    for (QPushButton* b : {btnRemessa, btnProcessada, btnImprimir})
        lista->pnlBotoes->insertWidget(lista->pnlBotoes->count() - 1, b);

    // A window that saved counts as a success even if it did not end as accepted, so the list is
    // still refreshed.
    abrirCadastro = [](TfrmREMESSAcadastro& t) { return t.exec() == QDialog::Accepted || t.FGravouRemessa; };
    imprimir = [this](qint64 id) { TfrmREMESSArelatorio::ShowRelatorio(this->contexto(), id, this); };

    connect(btnRemessa, &QPushButton::clicked, this, [this] { btnRemessaClick(); });
    connect(btnProcessada, &QPushButton::clicked, this, [this] { btnProcessadaClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    teclaBotao(Qt::Key_F6, btnRemessa);
    teclaBotao(Qt::Key_F7, btnProcessada);
    teclaBotao(Qt::Key_F8, btnImprimir);

    Habilitacoes(QStringLiteral("Remessa1"));
    // Comes after the three extra buttons are created and Habilitacoes has run, since it uses both
    // the buttons and the rights.
    AtualizarBotoes();
}

const QList<RemessaCobranca>& TfrmREMESSAmanutencao::remessas() const {
    return m_lista->remessas();
}

// Gives nullptr when no row is selected or the key is not among the rows read. The pointer ends
// with the next AbrirConsulta.
const RemessaCobranca* TfrmREMESSAmanutencao::atual() const {
    return m_lista->remessa(lista->chaveAtual());
}

void TfrmREMESSAmanutencao::AtualizarBotoes() {
    // The base goes first because the code below narrows its result: a change or delete button
    // that the base hid stays hidden, even for a user who may edit.
    TfrmDefaultConsulta::AtualizarBotoes();
    const bool incluir = sessao().supervisor || direitos.incluir;
    const bool editar = sessao().supervisor || direitos.editar;
    btnNovo->setVisible(incluir);
    for (QPushButton* b : {btnAlterar, btnDeletar})
        b->setVisible(!b->isHidden() && editar);
    for (QPushButton* b : {btnRemessa, btnProcessada})
        b->setVisible(editar);
    // A remittance the bank processed can only be printed.
    const RemessaCobranca* r = atual();
    // With no row selected this is false as well, so the four commands that change a remittance
    // are disabled together, while printing needs just a row.
    const bool aberta = r && !r->dataProcBanco.isValid();
    for (QPushButton* b : {btnAlterar, btnDeletar, btnRemessa, btnProcessada})
        b->setEnabled(aberta);
    btnImprimir->setEnabled(r != nullptr);
}

void TfrmREMESSAmanutencao::btnNovoClick() {
    if (!btnNovo->isVisibleTo(this))
        return;
    try {
        // An empty RemessaCobranca has no uuid, which is how the entry window knows to start a new
        // one.
        TfrmREMESSAcadastro cadastro(contexto(), RemessaCobranca(), this);
        cadastro.setWindowTitle(cadastro.windowTitle() + QStringLiteral(" - Inclusão"));
        const bool gravou = abrirCadastro(cadastro);
        if (!gravou)
            return;
        // Reloads with the new id so that its row becomes the current one. The file generation
        // below depends on that, as gerar() works on atual().
        AbrirConsulta(cadastro.remessa().id);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // Generates the file straight after saving, unless the row already names one. It stands
    // outside the try because gerar() reports its own errors.
    if (const RemessaCobranca* r = atual(); r && r->localArquivo.trimmed().isEmpty())
        gerar();
}

void TfrmREMESSAmanutencao::btnAlterarClick() {
    const RemessaCobranca* r = atual();
    if (!r || !btnAlterar->isVisibleTo(this) || !btnAlterar->isEnabled())
        return;
    // Copied before the reload, since r points into the list that AbrirConsulta refills.
    const qint64 id = r->id;
    TfrmREMESSAcadastro cadastro(contexto(), *r, this);
    cadastro.setWindowTitle(cadastro.windowTitle() + QStringLiteral(" - Alteração"));
    if (abrirCadastro(cadastro))
        AbrirConsulta(id);
}

void TfrmREMESSAmanutencao::btnDeletarClick() {
    const RemessaCobranca* r = atual();
    if (!r || !btnDeletar->isVisibleTo(this) || !btnDeletar->isEnabled())
        return;
    const qint64 id = r->id;
    if (!Mensagens::confirmacao(
            QStringLiteral("Deseja realmente efetuar a exclusão da remessa selecionada?")))
        return;
    // Cancelling is as grave as deleting: the screen's delete right or a supervisor.
    if (!sessao().supervisor && !direitos.excluir && !direitos.editar) {
        Mensagens::informacao(QStringLiteral("Você não tem permissão para acessar esta função!"));
        return;
    }
    try {
        // Goes through ListaRemessas::excluir, so the remittance is cancelled by Cobranca.
        dtsDefault->excluir(id);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Runs after a failure too, so the list shows what is really stored. No id is passed, as the
    // row may no longer be there.
    AbrirConsulta();
}

// Shared by btnNovoClick and the F6 command. It does not look at whether a file was generated
// before, so an open remittance can go through it again.
void TfrmREMESSAmanutencao::gerar() {
    const RemessaCobranca* r = atual();
    if (!r)
        return;
    const qint64 id = r->id;
    try {
        const QString caminho = m_cobranca.gerarArquivo(id);
        AbrirConsulta(id);
        Mensagens::atencao(QStringLiteral("Arquivo de Remessa Gerado com Sucesso!\r\n") + caminho +
                           QStringLiteral("\r\nEnvie o Arquivo acima para o Banco!"));
    } catch (const std::exception& e) {
        // The list is reloaded on failure as well, before the message, so the user reads the error
        // over the current state of the row.
        AbrirConsulta(id);
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmREMESSAmanutencao::btnRemessaClick() {
    if (!btnRemessa->isVisibleTo(this) || !btnRemessa->isEnabled())
        return;
    gerar();
}

void TfrmREMESSAmanutencao::btnProcessadaClick() {
    const RemessaCobranca* r = atual();
    // AtualizarBotoes enables this button just for a row without a processing date, so testing it
    // here keeps a remittance from being marked twice.
    if (!r || !btnProcessada->isVisibleTo(this) || !btnProcessada->isEnabled())
        return;
    if (!Mensagens::confirmacao(
            QStringLiteral("Deseja realmente marcar esta Remessa como Processada pelo Banco ?")))
        return;
    const qint64 id = r->id;
    try {
        m_cobranca.marcarProcessada(id);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    AbrirConsulta(id);
}

void TfrmREMESSAmanutencao::btnImprimirClick() {
    const RemessaCobranca* r = atual();
    // Unlike the other commands, this one tests neither visibility nor date, because a processed
    // remittance can still be printed.
    if (!r)
        return;
    try {
        imprimir(r->id);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

// ---------------------------------------------------------------------------------------------------------

TfrmREMESSAcadastro::TfrmREMESSAcadastro(ortaga::Contexto& contexto, const RemessaCobranca& remessa,
                                         QWidget* parent)
    : TfrmDefault(contexto, parent), m_cobranca(contexto.conexao(), contexto.sessao()), m_remessa(remessa) {
    setObjectName(QStringLiteral("frmREMESSAcadastro"));
    setWindowTitle(QStringLiteral("REMESSA"));
    resize(900, 520);
    // Must be decided before the next step replaces m_remessa. The remittance from novaRemessa
    // brings the uuid that titles are attached to while nothing has been saved yet, and m_nova
    // later tells fechar() whether to release them.
    m_nova = m_remessa.uuid.isEmpty();
    if (m_nova)
        m_remessa = m_cobranca.novaRemessa();

    auto* grupo = new QGroupBox(QStringLiteral("Lista de Títulos da Remssa"), this);
    grade = novaGrade(grupo, {QStringLiteral("Cód."), QStringLiteral("Razão"), QStringLiteral("Valor R$"),
                              QStringLiteral("Dt. Emissão"), QStringLiteral("Dt. Vencimento"),
                              QStringLiteral("Histórico"), QStringLiteral("Reenvio")});
    grade->setObjectName(QStringLiteral("grade"));
    btnIncluir = botao(grupo, QStringLiteral("Incluir Títulos"), "btnIncluir");
    btnExcluir = botao(grupo, QStringLiteral("Excluir"), "btnExcluir");
    btnLimpar = botao(grupo, QStringLiteral("Limpar"), "btnLimpar");
    btnGravar = botao(this, QStringLiteral("F5 | Gravar"), "btnGravar");
    btnCancelar = botao(this, QStringLiteral("F11 | Cancelar"), "btnCancelar");
    auto* vg = new QVBoxLayout(grupo);
    vg->addWidget(grade);
    auto* bg = new QHBoxLayout;
    for (QPushButton* b : {btnIncluir, btnExcluir, btnLimpar})
        bg->addWidget(b);
    bg->addStretch();
    vg->addLayout(bg);
    auto* pagina = new QLabel(QStringLiteral("Dados da REMESSA"), this);
    QFont f = pagina->font();
    f.setBold(true);
    pagina->setFont(f);
    auto* bs = new QHBoxLayout;
    bs->addStretch();
    bs->addWidget(btnGravar);
    bs->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pagina);
    v->addWidget(grupo);
    v->addLayout(bs);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    teclaBotao(Qt::Key_F5, btnGravar);
    teclaBotao(Qt::Key_F11, btnCancelar);

    Habilitacoes(QStringLiteral("Remessa1"));
    btnIncluir->setVisible(sessao().supervisor || direitos.incluir);
    // Comes last because it fills the grid and also decides which buttons show, using the rights
    // set up just above.
    lerTitulos();
}

int TfrmREMESSAcadastro::titulos() const {
    return grade->rowCount();
}

// The one place where grid and buttons are brought in line with the database, called after each
// change of titles. If the read fails the list stays empty, so the grid is emptied and saving is
// hidden.
void TfrmREMESSAcadastro::lerTitulos() {
    QList<TituloRemessa> lista;
    try {
        lista = m_cobranca.titulosDaRemessa(m_remessa.uuid);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Going through zero deletes the old items, so none survives from the earlier contents.
    grade->setRowCount(0);
    grade->setRowCount(lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        const TituloRemessa& t = lista[i];
        celula(grade, i, 0, QString::number(t.codigo), true);
        celula(grade, i, 1, t.razao);
        celula(grade, i, 2, t.valor.rounded(2).toBrazilian(2), true);
        celula(grade, i, 3, t.data.toString(QStringLiteral("dd/MM/yyyy")));
        celula(grade, i, 4, t.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        celula(grade, i, 5, t.historico);
        celula(grade, i, 6, t.reenvio);
        // Keeps the code as a number beside its display text. btnExcluirClick reads it from here
        // and so does not depend on how the cell is formatted.
        grade->item(i, 0)->setData(Qt::UserRole, t.codigo);
    }
    if (!lista.isEmpty())
        grade->setCurrentCell(0, 0);
    const bool temLinhas = !lista.isEmpty();
    const bool excluir = sessao().supervisor || direitos.excluir;
    btnExcluir->setVisible(temLinhas && excluir);
    btnLimpar->setVisible(temLinhas && excluir);
    // Hidden while there are no titles, and btnGravarClick tests that, so an empty remittance
    // cannot be saved.
    btnGravar->setVisible(temLinhas);
}

void TfrmREMESSAcadastro::btnIncluirClick() {
    if (!btnIncluir->isVisibleTo(this))
        return;
    try {
        // The user does not pick titles: Cobranca selects them and ties them to this uuid at once,
        // without waiting for the save.
        m_cobranca.incluirTitulos(m_remessa.uuid);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    lerTitulos();
    // Looks at the whole grid and not at what this call added. If 3 titles were already there and
    // none was found now, no message appears.
    if (grade->rowCount() == 0)
        Mensagens::informacao(
            QStringLiteral("Não foram encontrados Titulos em condição para envio para remessa!"));
}

void TfrmREMESSAcadastro::btnExcluirClick() {
    // currentRow() is -1 when nothing is selected, and item() would then return null further down.
    const int l = grade->currentRow();
    if (l < 0 || !btnExcluir->isVisibleTo(this))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Confirma exclusão do registro selecionado ?")))
        return;
    try {
        m_cobranca.excluirTitulo(m_remessa.uuid, grade->item(l, 0)->data(Qt::UserRole).toInt());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Read again even when the removal failed, so the grid never shows a guess of what happened.
    lerTitulos();
}

void TfrmREMESSAcadastro::btnLimparClick() {
    if (!btnLimpar->isVisibleTo(this))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Confirma limpeza de todos registros ?")))
        return;
    try {
        m_cobranca.limpar(m_remessa.uuid);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    lerTitulos();
}

void TfrmREMESSAcadastro::btnGravarClick() {
    if (!btnGravar->isVisibleTo(this))
        return;
    try {
        m_cobranca.gravarRemessa(m_remessa);
    } catch (const std::exception& e) {
        Mensagens::erro(
            QStringLiteral("Ocorreu o erro abaixo no processo, favor contactar suporte!\r\n\r\n") +
            ortaga::mensagemDe(e));
        // Returning here leaves the window open and both flags untouched, so the titles stay
        // attached and the user can try again or cancel.
        return;
    }
    // Both flags are set before closing: FGravouRemessa tells the list window to reload and keeps
    // fechar() from releasing the titles, and m_fechando lets a reject() during closing go
    // straight to the base.
    FGravouRemessa = true;
    m_fechando = true;
    accept();
}

void TfrmREMESSAcadastro::btnCancelarClick() {
    FGravouRemessa = false;
    fechar();
}

// Qt brings Esc and the window's close button here, so those exits also release the titles of an
// unsaved remittance. When m_fechando is set the closing is already under way, and passing to the
// base avoids starting fechar() again.
void TfrmREMESSAcadastro::reject() {
    if (m_fechando) {
        TfrmDefault::reject();
        return;
    }
    fechar();
}

// For an existing remittance nothing is undone: titles added or removed in the window were already
// handed to Cobranca at each click. If the release fails the error is shown and the window closes
// all the same.
void TfrmREMESSAcadastro::fechar() {
    // A new remittance left unsaved gives its titles back, ready for the next one.
    if (m_nova && !FGravouRemessa) {
        try {
            m_cobranca.limpar(m_remessa.uuid);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    // Set before the call below, which may come back through reject().
    m_fechando = true;
    fecharSemPerguntar();
}

// ---------------------------------------------------------------------------------------------------------

ortaga::report::Report TfrmREMESSArelatorio::montar(ortaga::Contexto& contexto, qint64 id) {
    const RelatorioRemessa rel = Cobranca(contexto.conexao(), contexto.sessao()).relatorio(id);
    auto cab = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"EMPRESA", "NUMERO", "DATA_GERACAO", "LOCAL_ARQUIVO", "CONTA_CEDENTE", "IMPRESSO"});
    const RemessaCobranca& r = rel.remessa;
    // Bank and agency are padded with zeros to 3 and 5 digits: bank 1, agency 123 and account 4567
    // give "001 00123 4567". A null bank counts as 0 and prints as "000".
    cab->addRow({rel.empresa, r.id, dataHora(r.dataGeracao), r.localArquivo,
                 QStringLiteral("%1 %2 %3")
                     .arg(r.idBanco.toInt(), 3, 10, QLatin1Char('0'))
                     .arg(r.agencia.toInt(), 5, 10, QLatin1Char('0'))
                     .arg(r.conta),
                 QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))});
    auto linhas = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"ID_CBR_TITULOS", "VALOR", "DT_VENCIMENTO", "CLIENTE", "PAGAMENTO_LOJA", "ALTERACAO_LOJA",
                    "CANCELAMENTO_LOJA", "CNPJCPF"});
    // Amounts are turned into text with two decimals here, and client names are cut to their first
    // 22 characters.
    for (const LinhaRelatorioRemessa& l : rel.linhas)
        linhas->addRow({l.titulo, l.valor.rounded(2).toBrazilian(2), l.vencimento, l.cliente.left(22),
                        l.pagamentoLoja, l.alteracaoLoja, l.cancelamentoLoja,
                        ortaga::FormatarCNPJCPF(l.cnpjCpf)});
    ortaga::report::Report relatorio;
    relatorio.load(QStringLiteral("RelRemessa.fr3"));
    // These names are the link to the template "RelRemessa.fr3", so changing one means changing it
    // there as well.
    relatorio.setDataset(QStringLiteral("frxDBRemessa"), cab);
    relatorio.setDataset(QStringLiteral("frxDBTitulos"), linhas);
    return relatorio;
}

// Errors from reading or building the report are not caught here. On the list window's path,
// btnImprimirClick catches them and shows the message.
void TfrmREMESSArelatorio::ShowRelatorio(ortaga::Contexto& contexto, qint64 remessa, QWidget* parent) {
    ortaga::report::previewReport(montar(contexto, remessa), parent);
}
