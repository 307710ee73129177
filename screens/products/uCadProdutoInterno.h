#pragma once

// The product form's binding of a control to a product field, shared by the files of the form.

#include "Currency.h"
#include "Produto.h"
#include "uCadProduto.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

// A control bound to a field of the product: an edit, a list (its items' data are the values) or a check
// box.
struct TFrmCadProduto::Campo {
    using CampoProduto = ortaga::catalogo::CampoProduto;
    using Produto = ortaga::catalogo::Produto;
    using Quantidade = ortaga::catalogo::Quantidade;
    using TipoCampo = ortaga::catalogo::TipoCampo;
    using Currency = ortaga::Currency;
    // A typed number (four decimals) as a quantity (six).
    static constexpr std::int64_t EscalaQuantidade = Quantidade::Scale / Currency::Scale;
    static_assert(EscalaQuantidade == 100);

    QWidget* controle;
    CampoProduto campo;
    int casas = 2; // decimals shown of a number

    TipoCampo tipo() const { return Produto::tipo(campo); }
    bool numero() const { return tipo() == TipoCampo::Moeda || tipo() == TipoCampo::Qtde; }
    // Shown, never typed: the key, the user of the last save and the two dates the save sets.
    bool somenteLeitura() const {
        return campo == CampoProduto::codigo || campo == CampoProduto::login ||
               campo == CampoProduto::dtCadastro || campo == CampoProduto::dtAlterado;
    }
    // The field's value as an edit or a list shows it.
    QString texto(const Produto& p) const {
        switch (tipo()) {
        case TipoCampo::Texto:
            return p.texto(campo).trimmed();
        case TipoCampo::Inteiro: {
            const auto n = p.inteiro(campo);
            return n ? QString::number(*n) : QString();
        }
        case TipoCampo::Moeda: {
            const auto n = p.moeda(campo);
            return n ? n->toBrazilian(casas) : QString();
        }
        case TipoCampo::Qtde: {
            const auto n = p.quantidade(campo);
            return n ? n->toBrazilian(casas) : QString();
        }
        case TipoCampo::Data: {
            const QDate d = p.data(campo);
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        case TipoCampo::Flag:
        case TipoCampo::Bytes:
            break;
        }
        return {};
    }
    // A value typed or chosen as text: empty is null; a number or date that does not read keeps the value
    // before it.
    void definir(Produto& p, const QString& t) const {
        switch (tipo()) {
        case TipoCampo::Texto:
            p.definirTexto(campo, t.isEmpty() ? QString() : t);
            break;
        case TipoCampo::Inteiro: {
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            if (t.trimmed().isEmpty())
                p.definirInteiro(campo, std::nullopt);
            else if (ok)
                p.definirInteiro(campo, n);
            break;
        }
        case TipoCampo::Moeda:
        case TipoCampo::Qtde: {
            const auto n = t.trimmed().isEmpty() ? std::nullopt : Currency::parse(t);
            if (!n && !t.trimmed().isEmpty())
                break;
            if (tipo() == TipoCampo::Moeda)
                p.definirMoeda(campo, n);
            else // typed numbers read with four decimals, as prices do
                p.definirQuantidade(campo, n ? std::optional(Quantidade::fromRaw(n->raw() * EscalaQuantidade))
                                             : std::nullopt);
            break;
        }
        case TipoCampo::Data:
        case TipoCampo::Flag:
        case TipoCampo::Bytes:
            break;
        }
    }
};
