#include "uCadPessoaRapido.h"

#include "ConsultaCep.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uListaEdicao.h"
#include "ufuncoes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

TfrmCadPessoaRapido::TfrmCadPessoaRapido(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_cadastro(std::make_unique<CadastroPessoaRapida>(contexto.conexao(), contexto.sessao())),
      m_pessoas(contexto.conexao()) {
    setObjectName(QStringLiteral("frmCadPessoaRapido"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    const auto edit = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(largura);
        return e;
    };
    edtCodigo = edit("edtCodigo", 10);
    edtCodigo->setReadOnly(true);
    edtRazao = edit("edtRazao", 100);
    edtFantasia = edit("edtFantasia", 50);
    edtCEP = new QLineEdit(this);
    edtCEP->setObjectName(QStringLiteral("edtCEP"));
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    edtEndereco = edit("edtEndereco", 50);
    edtNumero = edit("edtNumero", 10);
    edtBairro = edit("edtBairro", 35);
    edtComplemento = edit("edtComplemento", 50);
    cidade = new ortaga::forms::SeletorCidade(this);
    cbUF = ortaga::forms::novaListaUF(this);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    btnCEP = new QPushButton(QStringLiteral("Pesquisar CEP"), this);
    btnCEP->setObjectName(QStringLiteral("btnCEP"));
    edtCelular = new QLineEdit(this);
    edtCelular->setObjectName(QStringLiteral("edtCelular"));
    edtCelular->setInputMask(QStringLiteral("(99)99999-9999;_"));
    btnSalvar = new QPushButton(QStringLiteral("F5 | Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnCEP, btnSalvar, btnSair})
        b->setAutoDefault(false);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtRazao);
    f->addRow(QStringLiteral("Apelido"), edtFantasia);
    f->addRow(QStringLiteral("F2 | CEP"), edtCEP);
    f->addRow(QStringLiteral("Endereço"), edtEndereco);
    f->addRow(QStringLiteral("Número"), edtNumero);
    f->addRow(QStringLiteral("Bairro"), edtBairro);
    f->addRow(QStringLiteral("Complemento"), edtComplemento);
    f->addRow(QStringLiteral("Código"), cidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QString(), btnCEP);
    f->addRow(QStringLiteral("Celular"), edtCelular);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnSalvar);
    h->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(h);

    const std::pair<QLineEdit*, const char*> textos[] = {
        {edtCodigo, "CODIGO"},     {edtRazao, "RAZAO"},
        {edtFantasia, "FANTASIA"}, {edtCEP, "CEP"},
        {edtEndereco, "ENDERECO"}, {edtNumero, "NUMERO"},
        {edtBairro, "BAIRRO"},     {edtComplemento, "COMPLEMENTO"},
        {edtCelular, "CELULAR1"}};
    for (const auto& [e, c] : textos) {
        m_campos.texto(e, QLatin1String(c));
        connect(e, &QLineEdit::textEdited, this, [this] { m_sujo = true; });
    }
    m_campos.lista(cbUF, QStringLiteral("UF"));
    connect(cbUF, &QComboBox::activated, this, [this] { m_sujo = true; });
    connect(cidade, &ortaga::forms::SeletorCidade::alterada, this, [this] {
        if (cidade->localizada())
            m_municipio = cidade->nome();
        m_sujo = true;
    });
    connect(edtFantasia, &QLineEdit::editingFinished, this, [this] {
        if (edtFantasia->text().trimmed().isEmpty())
            edtFantasia->setText(edtRazao->text().left(50));
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    connect(btnCEP, &QPushButton::clicked, this, [this] { btnCEPClick(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    teclaEm(Qt::Key_F2, edtCEP, [this] { btnCEP->click(); });
}

TfrmCadPessoaRapido::~TfrmCadPessoaRapido() = default;

TRetornoCadastro TfrmCadPessoaRapido::abrir(ortaga::Contexto& contexto, const QVariant& codigo,
                                            const QString& celular, QWidget* parent) {
    TfrmCadPessoaRapido tela(contexto, parent);
    return tela.abrir(codigo, celular);
}

TRetornoCadastro TfrmCadPessoaRapido::abrir(const QVariant& codigo, const QString& celular) {
    QVariantMap l = codigo.isNull() ? QVariantMap() : m_cadastro->ler(codigo);
    if (l.isEmpty()) {
        l = m_cadastro->novo();
        l.insert(QStringLiteral("CELULAR1"), ortaga::ApenasDigitos(celular).left(14));
        m_chave = QVariant();
    } else {
        m_chave = codigo;
    }
    escrever(l);
    ortaga::forms::executarModal(*this);
    return FRetornoCadastro;
}

void TfrmCadPessoaRapido::escrever(const QVariantMap& l) {
    m_registro = l;
    m_campos.escrever(l);
    m_municipio = l.value(QStringLiteral("MUNICIPIO")).toString();
    if (cidade->cbCidade->count() > 0)
        cidade->definir(l.value(QStringLiteral("CODMUN")));
    else
        cidade->edtCodigo->setText(l.value(QStringLiteral("CODMUN")).toString());
}

void TfrmCadPessoaRapido::PosOnShow() {
    cidade->carregar(m_pessoas.cidades());
    cidade->definir(m_registro.value(QStringLiteral("CODMUN")));
    edtRazao->setFocus();
}

QVariantMap TfrmCadPessoaRapido::linhaTela() const {
    QVariantMap l = m_registro;
    m_campos.ler(l);
    l.insert(QStringLiteral("CODMUN"), cidade->codigo());
    l.insert(QStringLiteral("MUNICIPIO"), cidade->localizada() ? cidade->nome() : m_municipio);
    if (!m_chave.isNull())
        l.insert(QStringLiteral("CODIGO"), m_chave);
    return l;
}

void TfrmCadPessoaRapido::btnSalvarClick() {
    if (!m_chave.isNull() && !m_sujo) {
        accept();
        return;
    }
    edtRazao->setFocus();
    const QVariantMap l = linhaTela();
    const Verificacao v =
        m_pessoas.verificarRapida(l, [](const QString& p) { return Mensagens::confirmacao(p); });
    if (v.tipo == Verificacao::Tipo::Desistiu)
        return;
    try {
        if (!v.ok())
            recusar(v);
        FRetornoCadastro.Identificador = m_cadastro->gravar(l, m_chave);
        FRetornoCadastro.Alterado = true;
    } catch (const ortaga::ErroCampo& e) {
        mostrarMensagem(e.tipo(), e.mensagem());
        QWidget* w = e.campo() == QLatin1String("CODMUN") ? cidade->edtCodigo : m_campos.editor(e.campo());
        if (w)
            w->setFocus();
        return;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    accept();
}

void TfrmCadPessoaRapido::btnCEPClick() {
    btnCEP->setEnabled(false);
    try {
        TOrtaCEP cep;
        const auto valores =
            valoresPorCep(cep, edtCEP->text(), ColunasPessoa, [this](const QString& n, const QString& uf) {
                return m_pessoas.codigoIbge(n, uf);
            });
        if (!valores) {
            edtCEP->setFocus();
            Mensagens::informacao(QStringLiteral("Nenhum endereço encontrado!"));
        } else {
            QVariantMap l = linhaTela();
            for (auto it = valores->begin(); it != valores->end(); ++it)
                l.insert(it.key(), it.value());
            const QVariant chave = m_chave;
            escrever(l);
            m_chave = chave;
            m_sujo = true;
            if (!cidade->localizada())
                Mensagens::atencao(
                    QStringLiteral("Cidade não localizada\r\nEntre em contato com o suporte técnico!"));
            edtEndereco->setFocus();
        }
    } catch (const ortaga::Erro& e) {
        Mensagens::simples(e.mensagem());
    }
    btnCEP->setEnabled(true);
}
