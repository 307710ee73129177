#pragma once

#include "CamposTela.h"
#include "uDefault.h"

#include <memory>

class QTabWidget;

// Text of a database failure on storing a row: "Registro Duplicado!!!" for a duplicate key, "Chave
// Estrangeira não existe!!!" for a missing referenced row, otherwise "Error desconhecido \r\n" and the
// engine's message.
QString AUpdateError(const ortaga::ErroBanco& erro);

// A register window over one row of its register (`dtsDefault`, given at creation): inserts, edits,
// deletes (fields locked) or shows it. The fields go on `tabDefault` ("Principal") of `pageDefault`,
// bound through `campos`. F5 confirms: the row is stored or deleted (each write commits) and the window
// closes with FRetornoCadastro; F11 cancels. A failure keeps the window open.
class TfrmDefaultCadastro : public TfrmDefaultClean {
    Q_OBJECT
public:
    enum Operacao { Inclusao = 0, Alteracao = 1, Exclusao = 2, Consulta = 3, RegistroDefault = 4 };

    // Throws Erro "DataSet não foi setado na tela de cadastro, favor corrigir." without a register.
    TfrmDefaultCadastro(ortaga::Contexto& contexto, std::unique_ptr<ortaga::Cadastro> cadastro,
                        QWidget* parent = nullptr);

    ortaga::Cadastro* dtsDefault; // the register given at creation, owned by the window
    QTabWidget* pageDefault;
    QWidget* tabDefault;
    CamposTela campos;
    QString FCampoChave;
    int FOperacao = Inclusao;
    TRetornoCadastro FRetornoCadastro;
    // The row the window shows.
    ortaga::Registro registro;

    // Opens the window modally on a new row, on the row of `ACampoChaveValor` to edit, or on that row to
    // delete, and returns what it handed back. Throws Erro "DataSet não foi assinalado no formulário de
    // cadastro, favor corrigir." when the window has no register.
    static TRetornoCadastro incluir(TfrmDefaultCadastro& tela, const QString& ACampoChave);
    static TRetornoCadastro alterar(TfrmDefaultCadastro& tela, const QString& ACampoChave,
                                    const QVariant& ACampoChaveValor);
    static TRetornoCadastro excluir(TfrmDefaultCadastro& tela, const QString& ACampoChave,
                                    const QVariant& ACampoChaveValor);
    // The same, creating a window of class T (constructed from the context).
    template <class T> static TRetornoCadastro incluir(ortaga::Contexto& c, const QString& chave) {
        T tela(c, nullptr);
        return incluir(tela, chave);
    }
    template <class T>
    static TRetornoCadastro alterar(ortaga::Contexto& c, const QString& chave, const QVariant& valor) {
        T tela(c, nullptr);
        return alterar(tela, chave, valor);
    }
    template <class T>
    static TRetornoCadastro excluir(ortaga::Contexto& c, const QString& chave, const QVariant& valor) {
        T tela(c, nullptr);
        return excluir(tela, chave, valor);
    }

    void btnConfirmarClick() override;
    void btnCancelarClick() override;

protected:
    void PosOnShow() override;

private:
    static void exigirCadastro(TfrmDefaultCadastro& tela);
    static bool selecionar(TfrmDefaultCadastro& tela, const QVariant& valor);
    static TRetornoCadastro mostrar(TfrmDefaultCadastro& tela);
    std::unique_ptr<ortaga::Cadastro> m_cadastro;
    QVariant m_chaveOriginal;
};
