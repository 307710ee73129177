#pragma once

#include "Cadastro.h"
#include "Contexto.h"
#include "Permissoes.h"
#include "Sessao.h"
#include "Telas.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

// Conditions of a search list. A condition whose value is blank (null, or text that is empty after
// trimming) or whose column is blank is not stored, so a screen may add its search box as it stands.
class TParametrosSelecao {
public:
    // Index of the stored condition; the count, storing nothing, for a blank one.
    int Add(const ortaga::CondicaoLista& condicao);
    void Clear() { m_condicoes.clear(); }
    int Count() const { return static_cast<int>(m_condicoes.size()); }
    const QList<ortaga::CondicaoLista>& condicoes() const { return m_condicoes; }

private:
    QList<ortaga::CondicaoLista> m_condicoes;
};

// What a search window hands back: whether a row was chosen and its key.
struct TRetornoConsulta {
    bool Localizado = false;
    QVariant Identificador;
    QString FormDestroy;
};

// What a register window hands back: whether the user confirmed and the row was stored, and its key.
struct TRetornoCadastro {
    bool Alterado = false;
    QVariant Identificador;
};

// Base of every register and list window: Enter moves on like Tab, plain edit boxes type in upper case,
// the window sees its keys before its controls (a table of keys and actions), Esc may ask before closing,
// and the user's rights on the screen the menu opened it as. Activation ties the window to the
// translation of its texts.
class TfrmDefault : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefault(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmDefault() override;

    TParametrosSelecao FParamSelecao;
    TRetornoConsulta FRetorno;

    // The conditions of FParamSelecao, in order (screens add their own by overriding).
    virtual QList<ortaga::CondicaoLista> GetCondicoes() const { return FParamSelecao.condicoes(); }

    // Ties this form's name to the screen of the menu command `tela` (none when empty) and loads the session
    // user's rights on it into `direitos`. Call after setObjectName().
    void Habilitacoes(const QString& tela = QString());
    ortaga::Direitos direitos;
    const ortaga::Sessao& sessao() const { return m_sessao; }
    ortaga::Contexto& contexto() const { return m_contexto; }

    // A key the window handles before its controls. `pagina`: only while that widget is visible (a page
    // of the window); an empty action swallows the key. Later entries for the same key come first.
    // Esc and the close button (asks first when confirmacaoSaida is set).
    void reject() override;

    void tecla(int tecla, Qt::KeyboardModifiers modificadores, std::function<void()> acao,
               QWidget* pagina = nullptr);
    void tecla(int t, std::function<void()> acao, QWidget* pagina = nullptr) {
        tecla(t, Qt::NoModifier, std::move(acao), pagina);
    }
    // The key clicks the button, only while the button is visible and enabled.
    void teclaBotao(int tecla, QPushButton* botao, QWidget* pagina = nullptr);
    // A key that acts only while the focus is on `controle` or inside it.
    void teclaEm(int tecla, QWidget* controle, std::function<void()> acao);

    // Asked (Yes/No) before Esc or the close button closes the window; empty: closes at once.
    QString confirmacaoSaida;
    // Edit boxes that keep the case typed (passwords and e-mail addresses, for instance).
    static void manterCaixa(QLineEdit* edit);
    // Whether a box keeps the case typed: marked so, a password, or named or labelled as a path, a file or
    // folder, an e-mail, a network address, a password or a key.
    static bool caixaLivre(const QLineEdit* edit);
    // The label a control is shown with: the label whose buddy it is, its form row's label, or the label
    // just before it in its grid row or box (also for a box inside a row); empty without one.
    static QString rotuloDe(const QWidget* controle);

    // Display of field values (grid columns, labels).
    static QString TFieldGetFoneFormat(const QVariant& valor);
    static QString TFieldGetCPFCNPJFormat(const QVariant& valor);
    // State registration; the state comes from the row's ID_CIDADES_UF.
    static QString TFieldGetIEFormat(const QVariant& valor, const ortaga::Registro& linha);
    static QString TFieldGetNCMFormat(const QVariant& valor);
    static QString TFieldGetCEPFormat(const QVariant& valor);
    static QString TFieldGetCESTFormat(const QVariant& valor);
    static QString TFieldGetCNAEFormat(const QVariant& valor);

    // Masks of edit boxes: every change keeps the digits, formats them and leaves the caret after the last
    // digit typed.
    static void TEditMascaraCNPJ(QLineEdit* edit);
    static void TEditMascaraCPF(QLineEdit* edit);
    static void TEditMascaraCEP(QLineEdit* edit);
    static void TEditMascaraCPFCNPJ(QLineEdit* edit); // CPF up to 11 digits, CNPJ above
    static void TEditMascaraCEST(QLineEdit* edit);
    static void TEditMascaraIBPT(QLineEdit* edit); // NCM
    static void TEditMascaraTELEFONE(QLineEdit* edit);
    // On an 800 x 600 screen a window at least 540 pixels high opens at the top left corner.
    static bool abreNoCanto(const QSize& tela, int altura) {
        return tela == QSize(800, 600) && altura >= 540;
    }

    // The formatting of a mask, applied to a text with the caret at `cursor` (updated).
    static QString aplicarMascara(const QString& texto, const std::function<QString(const QString&)>& formato,
                                  int& cursor);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    // Closes with the cancel result without asking.
    void fecharSemPerguntar();
    // Runs once, when the window is shown for the first time (after the base placement).
    virtual void PosOnShow() {}

private:
    struct Tecla {
        int tecla;
        Qt::KeyboardModifiers modificadores;
        std::function<void()> acao;
        QWidget* pagina;
        QWidget* controle = nullptr;
    };
    bool trataTecla(QWidget* alvo, class QKeyEvent* k);
    void aoCriarMostrando();
    void guardarColunas();

    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
    std::vector<Tecla> m_teclas;
    bool m_mostrado = false;
    bool m_fechando = false;
};

// A window with the commands "F5 | Gravar" and "F11 | Cancelar" at the bottom. F5 confirms (FAlterado,
// OK result); F11 or the cancel button cancel. Content goes into `pnlConteudo`.
class TfrmDefaultClean : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmDefaultClean(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QWidget* pnlConteudo;
    QWidget* pnlComandos;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
    bool FAlterado = false;

    virtual void btnConfirmarClick();
    virtual void btnCancelarClick();
};
