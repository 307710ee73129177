#pragma once

#include "Cadastro.h"

namespace ortaga {

// Product groups (GRUPO). A new group is active and belongs to the session's company; the list shows the
// groups of every company. A group that any product uses cannot be deleted.
class Grupos : public CadastroRegistros {
public:
    Grupos(Conexao& conexao, const Sessao& sessao);

    // Writes the rows in the JSON dataset storage format other programs of the shop read ("FDBS": field
    // definitions EMPRESA, CODIGO, DESCRICAO, ATIVO and one entry per row). Throws Erro on failure.
    static void exportarJson(const QList<Registro>& linhas, const QString& arquivo);

    // The first run's group "GERAL" of company `empresa`, written when the company has no group, so that
    // the first product can be saved; no commit (the caller's transaction). Returns true when written.
    static bool criarGrupoPadrao(Conexao& conexao, int empresa);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
    void verificarExclusao(const QVariant& chave) override;
};

// Brands (MARCA). A brand that any product uses cannot be deleted.
class Marcas : public CadastroRegistros {
public:
    Marcas(Conexao& conexao, const Sessao& sessao);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
    void verificarExclusao(const QVariant& chave) override;
};

// Fiscal benefit codes (BENEFICIO_FISCAL): ABREVIATURA is the code documents carry; CST00 ... CST90 say to
// which ICMS situations it applies. Products keep the code's text, so deleting a row leaves them as they are.
class Beneficios : public CadastroRegistros {
public:
    Beneficios(Conexao& conexao, const Sessao& sessao);
    // The eleven situation columns, CST00 to CST90.
    static const QStringList& colunasCst();

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
};

} // namespace ortaga
