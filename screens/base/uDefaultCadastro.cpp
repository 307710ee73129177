/*
 * Runs a register window over one row, from loading it to storing or deleting it and handing back
 * the result. The static entry points set the operation and key column, fetch or create
 * `registro`, copy it into the bound fields and block in a modal loop. Meanwhile the button
 * handlers fill FRetornoCadastro, which the entry point returns once the loop ends.
 * `m_chaveOriginal` carries the key the row was read under from loading to confirming; it is null
 * for a new row.
 */
#include "uDefaultCadastro.h"

#include "Mensagens.h"
#include "Modal.h"
#include "uListaEdicao.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

QString AUpdateError(const ortaga::ErroBanco& erro) {
    if (erro.chaveDuplicada())
        return QStringLiteral("Registro Duplicado!!!");
    if (erro.codigo() == QLatin1String("-530"))
        return QStringLiteral("Chave Estrangeira não existe!!!");
    return QStringLiteral("Error desconhecido \r\n") + erro.mensagem();
}

// `dtsDefault` is declared before `m_cadastro`, so it takes the raw pointer before the move
// empties `cadastro`. Swapping the two declarations would leave it null and make the check below
// throw.
TfrmDefaultCadastro::TfrmDefaultCadastro(ortaga::Contexto& contexto,
                                         std::unique_ptr<ortaga::Cadastro> cadastro, QWidget* parent)
    : TfrmDefaultClean(contexto, parent), dtsDefault(cadastro.get()), m_cadastro(std::move(cadastro)) {
    if (!dtsDefault)
        throw ortaga::Erro(QStringLiteral("DataSet não foi setado na tela de cadastro, favor corrigir."));
    pageDefault = new QTabWidget(pnlConteudo);
    pageDefault->setObjectName(QStringLiteral("pageDefault"));
    tabDefault = new QWidget;
    tabDefault->setObjectName(QStringLiteral("tabDefault"));
    pageDefault->addTab(tabDefault, QStringLiteral("Principal"));
    auto* v = new QVBoxLayout(pnlConteudo);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pageDefault);
}

// `dtsDefault` is a public pointer that can change after construction, so each entry point checks
// it again before touching any state.
void TfrmDefaultCadastro::exigirCadastro(TfrmDefaultCadastro& tela) {
    if (!tela.dtsDefault)
        throw ortaga::Erro(
            QStringLiteral("DataSet não foi assinalado no formulário de cadastro, favor corrigir."));
}

// On a miss the user is told and false comes back; the callers then return a default result
// (Alterado false) without opening the window.
bool TfrmDefaultCadastro::selecionar(TfrmDefaultCadastro& tela, const QVariant& valor) {
    tela.registro = tela.dtsDefault->lerRegistro(valor);
    tela.m_chaveOriginal = valor;
    if (tela.registro.vazio()) {
        Mensagens::informacao(QStringLiteral("Registro não encontrado!"));
        return false;
    }
    return true;
}

TRetornoCadastro TfrmDefaultCadastro::mostrar(TfrmDefaultCadastro& tela) {
    tela.campos.escrever(tela.registro);
    ortaga::forms::executarModal(tela);
    return tela.FRetornoCadastro;
}

TRetornoCadastro TfrmDefaultCadastro::incluir(TfrmDefaultCadastro& tela, const QString& ACampoChave) {
    exigirCadastro(tela);
    tela.FOperacao = Inclusao;
    tela.FCampoChave = ACampoChave;
    tela.registro = tela.dtsDefault->novoRegistro();
    // Also clears the key left by an earlier edit in the same window, so the row is not stored
    // over that one.
    tela.m_chaveOriginal = QVariant();
    return mostrar(tela);
}

TRetornoCadastro TfrmDefaultCadastro::alterar(TfrmDefaultCadastro& tela, const QString& ACampoChave,
                                              const QVariant& ACampoChaveValor) {
    exigirCadastro(tela);
    tela.FOperacao = Alteracao;
    tela.FCampoChave = ACampoChave;
    if (!selecionar(tela, ACampoChaveValor))
        return {};
    return mostrar(tela);
}

TRetornoCadastro TfrmDefaultCadastro::excluir(TfrmDefaultCadastro& tela, const QString& ACampoChave,
                                              const QVariant& ACampoChaveValor) {
    exigirCadastro(tela);
    tela.FOperacao = Exclusao;
    tela.FCampoChave = ACampoChave;
    tela.pageDefault->setEnabled(false); // fields cannot be changed
    if (!selecionar(tela, ACampoChaveValor))
        return {};
    return mostrar(tela);
}

void TfrmDefaultCadastro::PosOnShow() {
    // Indexed by FOperacao, so the order must follow the enum: Exclusao is 2 and picks " -
    // Exclusão".
    static const char* const sufixos[] = {" - Inclusão", " - Alteração", " - Exclusão", " - Consulta",
                                          " - Registro Default"};
    // FOperacao is a plain int, hence the range check before it is used as an index.
    if (FOperacao >= 0 && FOperacao <= RegistroDefault)
        setWindowTitle(windowTitle() + QString::fromUtf8(sufixos[FOperacao]));
    QCoreApplication::processEvents();
}

void TfrmDefaultCadastro::btnConfirmarClick() {
    try {
        QVariant chave;
        if (FOperacao == Exclusao) {
            dtsDefault->excluir(m_chaveOriginal);
        } else if (FOperacao != Consulta) {
            // The fields are read into a copy, so a failed read or store leaves `registro` as it
            // was.
            ortaga::Registro linha = registro;
            campos.ler(linha);
            // The default row is stored over itself when it exists already.
            const QVariant original =
                FOperacao == RegistroDefault && !linha.valor(dtsDefault->colunaChave()).isNull()
                    ? linha.valor(dtsDefault->colunaChave())
                    : m_chaveOriginal;
            // For a default row whose key column holds 1, `original` is 1 although
            // `m_chaveOriginal` may be null.
            chave = dtsDefault->gravarRegistro(linha, original);
            registro = linha;
        }
        // Identificador stays null after a deletion or when FCampoChave is blank.
        if ((FOperacao == Inclusao || FOperacao == Alteracao) && !FCampoChave.trimmed().isEmpty())
            FRetornoCadastro.Identificador = chave;
        FRetornoCadastro.Alterado = true;
        TfrmDefaultClean::btnConfirmarClick();
    } catch (const ortaga::ErroCampo& e) {
        // Handlers are tried in order, so the specific errors stand before the general Erro. A
        // field error also puts the focus on the field to correct.
        mostrarMensagem(e.tipo(), e.mensagem());
        if (QWidget* w = campos.editor(e.campo()))
            w->setFocus();
    } catch (const ortaga::ErroBanco& e) {
        Mensagens::erro(
            QStringLiteral("Ocorreu o erro abaixo no processo, favor contactar suporte!\r\n\r\n") +
            AUpdateError(e));
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(
            QStringLiteral("Ocorreu o erro abaixo no processo, favor contactar suporte!\r\n\r\n") +
            e.mensagem());
    }
}

void TfrmDefaultCadastro::btnCancelarClick() {
    FRetornoCadastro.Alterado = false;
    TfrmDefaultClean::btnCancelarClick();
}
