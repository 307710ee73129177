#pragma once

#include "Cadastro.h"
#include "Currency.h"

namespace ortaga {

// Units of measure (UNIDADE). The code is typed by the user; "UN", "KG", "L" and "MIL" are the system's and
// stay. A unit used by a product or by a conversion cannot be deleted, nor take another code.
class Unidades : public CadastroRegistros {
public:
    Unidades(Conexao& conexao, const Sessao& sessao);

    static bool unidadePadrao(const QString& codigo);
    // Every unit code, in order (the destination list of the conversions).
    QStringList codigos();
    // Checks in the order the screen asks them: default unit first, then (after the user's confirmation)
    // use by products and conversions.
    void verificarPadrao(const QVariant& chave);
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;
    void verificarExclusao(const QVariant& chave) override;

private:
    void verificarUso(const QString& codigo, const QString& acao);
};

// Conversions of one origin unit (CONVERSAO_UNIDADE): at most one per destination, between units of the same
// number of decimals.
class ConversoesUnidade : public CadastroRegistros {
public:
    ConversoesUnidade(Conexao& conexao, const Sessao& sessao, QString origem = QString());
    void definirOrigem(const QString& origem) { m_origem = origem; }
    const QString& origem() const { return m_origem; }

    QList<Registro> listarRegistros(const PedidoLista& pedido) override;

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    QString m_origem;
};

// A quantity stated in the origin unit, in the destination unit: times the factor ("M") or divided by it
// ("D"). Throws Erro for another type or a factor not above zero.
Currency converterQuantidade(Currency quantidade, const QString& tipo, Currency fator);

} // namespace ortaga
