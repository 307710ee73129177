/*
 * Checks and writes the production and stock lines of block K. For each K100 period it tests the
 * dates against the period of the whole file, then writes the groups of registers in a fixed
 * order. Two values worked out once per period, the number of decimals and the simplified-layout
 * switch, are handed down to the group writers. A broken rule throws at once, before the line of
 * the offending record is added, though earlier lines are already there.
 */
#include "OrtaEFDBloco_K.h"

#include "OrtaEFDBloco_0.h"
#include "OrtaEFDInterno.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// A rule of block K that the data breaks: the generation stops with its message.
void exige(bool condicao, const char* mensagem) {
    if (!condicao)
        throw Erro(QString::fromUtf8(mensagem));
}
// Same test with another exception class, used by the K210 rules. A handler may tell the two
// apart, so keep each rule on its own function.
void exigeEfd(bool condicao, const char* mensagem) {
    if (!condicao)
        throw EOrtaSPEDFiscalException(QString::fromUtf8(mensagem));
}

// A default-constructed QDate is invalid, which is how an unset date is recognised here.
bool dada(const QDate& d) {
    return d.isValid();
}
// Both ends count as inside: with a period of 1 to 31 January, the 31st passes and 1 February
// fails. An unset date fails too, so using this check also makes the date mandatory.
bool entre(const QDate& d, const QDate& ini, const QDate& fim) {
    return d.isValid() && d >= ini && d <= fim;
}
// Doesn't trim: a string of blanks counts as filled.
bool vazio(const QString& s) {
    return s.isEmpty();
}

// Shared by K220, K250 and K300, whose dates must all fall within the K100 period.
const char* const kForaDoK100 =
    "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";

} // namespace

std::span<const char* const> TBloco_K::OrdemCenso() const {
    // Lists the full set of registers, including ones that a given version or the simplified
    // layout leaves out. The array is static because the returned span only refers to it.
    static constexpr const char* kOrdem[] = {"K001", "K010", "K100", "K200", "K210", "K215", "K220", "K230",
                                             "K235", "K250", "K255", "K260", "K265", "K270", "K275", "K280",
                                             "K290", "K291", "K292", "K300", "K301", "K302", "K990"};
    return kOrdem;
}

// Prefers the start date of record 0000 and falls back to the block's own when block 0, its 0000
// or a valid date is lacking.
QDate TBloco_K::InicioEfd() const {
    const TBloco_0* b0 = Bloco_0();
    return b0 && b0->Registro0000() && b0->Registro0000()->DT_INI.isValid() ? b0->Registro0000()->DT_INI
                                                                            : DT_INI();
}

// Decided independently of the start, so one limit may come from 0000 and the other from this
// block.
QDate TBloco_K::FimEfd() const {
    const TBloco_0* b0 = Bloco_0();
    return b0 && b0->Registro0000() && b0->Registro0000()->DT_FIN.isValid() ? b0->Registro0000()->DT_FIN
                                                                            : DT_FIN();
}

void TBloco_K::WriteArvore() {
    // A single K010 line for the whole block, ahead of the first K100; older versions go straight
    // to the periods.
    if (Versao() >= vlVersao116) {
        TLinhaTXT l = Linha("K010");
        l.Int(FRegistroK001->RegistroK010.IND_TIPO_LEIAUTE);
        Add(l);
    }
    for (const TRegistroK100& r : FRegistroK001->RegistroK100)
        WriteRegistroK100(r);
}

void TBloco_K::WriteRegistroK100(const TRegistroK100& r) {
    // These are the limits of the whole file, not of this K100. All three checks run before
    // anything of the period is added.
    const QDate ini = InicioEfd(), fim = FimEfd();
    exige(dada(r.DT_INI) && r.DT_INI >= ini, "A data inicial está fora do periodo do EFD!");
    exige(r.DT_INI <= fim, "A data inicial está fora do periodo do EFD!");
    exige(entre(r.DT_FIN, ini, fim), "A data final está fora do periodo do EFD!");
    TLinhaTXT l = Linha("K100");
    l.Data(r.DT_INI).Data(r.DT_FIN);
    Add(l);

    // Quantities: three decimals up to layout "012", six from "013" on.
    const int q = Versao() >= vlVersao112 ? 6 : 3;
    const bool so = ValidacaoVersaoeLeiaute(); // the simplified layout leaves the full-only registers out

    // The order of these calls is the order of the lines in the file. With the simplified layout
    // K210 and K260 are dropped with their children, and the other writers get the flag to drop
    // some of their own records. The rules of a dropped register are then not checked either.
    WriteRegistroK200(r);
    if (!so)
        WriteRegistroK210(r, q);
    WriteRegistroK220(r, q);
    WriteRegistroK230(r, q, so);
    WriteRegistroK250(r, q, so);
    if (!so)
        WriteRegistroK260(r, q);
    WriteRegistroK270(r, q, so);
    WriteRegistroK280(r);
    WriteRegistroK290(r, q, so);
    WriteRegistroK300(r, q, so);
}

void TBloco_K::WriteRegistroK200(const TRegistroK100& r) {
    for (const TRegistroK200& e : r.RegistroK200) {
        // Stock is declared as of the last day of the period: for a K100 ending on 31 January,
        // only 31 January is accepted.
        exige(e.DT_EST == r.DT_FIN,
              "A data do estoque deve ser igual à data final do período de apuração – campo "
              "DT_FIN do Registro K100");
        // Any holder code other than estPropInformantePoder needs a participant. This test trims
        // first, so blanks alone don't satisfy it.
        exige(e.IND_EST == estPropInformantePoder || !e.COD_PART.trimmed().isEmpty(),
              "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
        TLinhaTXT k = Linha("K200");
        k.Data(e.DT_EST).Txt(e.COD_ITEM).Dec(e.QTD, 3).Int(e.IND_EST).Txt(e.COD_PART);
        Add(k);
    }
}

void TBloco_K::WriteRegistroK210(const TRegistroK100& r, int q) {
    for (const TRegistroK210& d : r.RegistroK210) {
        // Together with the next rule this ties code and start date: either both are given or
        // neither. An end date needs the start date, and through it the code. A record with none
        // of the three passes.
        exigeEfd(!((!vazio(d.COD_DOC_OS) || dada(d.DT_FIN_OS)) && !dada(d.DT_INI_OS)),
                 "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
        exigeEfd(!dada(d.DT_INI_OS) || !vazio(d.COD_DOC_OS),
                 "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
        if (!vazio(d.COD_DOC_OS)) {
            // The start date is known to be set here, because the first rule has already refused a
            // code without one. It may lie before the K100 period, as only the upper limit is
            // tested.
            exigeEfd(d.DT_INI_OS <= r.DT_FIN,
                     "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
            exigeEfd(entre(d.DT_FIN_OS, r.DT_INI, r.DT_FIN),
                     "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
        }
        // Equal dates pass, for an order opened and finished on the same day.
        exigeEfd(!dada(d.DT_FIN_OS) || !dada(d.DT_INI_OS) || d.DT_FIN_OS >= d.DT_INI_OS,
                 "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
        TLinhaTXT k = Linha("K210");
        k.Data(d.DT_INI_OS).Data(d.DT_FIN_OS).Txt(d.COD_DOC_OS).Txt(d.COD_ITEM_ORI).Dec(d.QTD_ORI, q);
        Add(k);
        for (const TRegistroK215& i : d.RegistroK215) {
            TLinhaTXT k215 = Linha("K215");
            k215.Txt(i.COD_ITEM_DES).Dec(i.QTD_DES, q);
            Add(k215);
        }
    }
}

void TBloco_K::WriteRegistroK220(const TRegistroK100& r, int q) {
    for (const TRegistroK220& m : r.RegistroK220) {
        // A movement without a date is refused here as well as one outside the period.
        exige(entre(m.DT_MOV, r.DT_INI, r.DT_FIN), kForaDoK100);
        TLinhaTXT k = Linha("K220");
        k.Data(m.DT_MOV).Txt(m.COD_ITEM_ORI).Txt(m.COD_ITEM_DEST).Dec(m.QTD, q);
        // Depends on the start date of the block, not on the DT_INI of this K100. QTD_DEST is the
        // last field, so earlier periods just have a shorter line.
        if (DT_INI() >= k2018)
            k.Dec(m.QTD_DEST, q);
        Add(k);
    }
}

void TBloco_K::WriteRegistroK230(const TRegistroK100& r, int q, bool so) {
    for (const TRegistroK230& p : r.RegistroK230) {
        // Both rules together allow three cases: nothing filled, code with start date, or code
        // with both dates. A code alone fails the first rule and a start date alone fails the
        // second. An order still open at the end of the period is thus written without an end
        // date.
        exige(!((!vazio(p.COD_DOC_OP) || dada(p.DT_FIN_OP)) && !dada(p.DT_INI_OP)),
              "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        exige(!(dada(p.DT_INI_OP) || dada(p.DT_FIN_OP)) || !vazio(p.COD_DOC_OP),
              "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
        TLinhaTXT k = Linha("K230");
        k.Data(p.DT_INI_OP).Data(p.DT_FIN_OP).Txt(p.COD_DOC_OP).Txt(p.COD_ITEM).Dec(p.QTD_ENC, q);
        Add(k);
        if (!so)
            for (const TRegistroK235& c : p.RegistroK235) {
                // Applies only when the order has a start date; then the component's exit date is
                // mandatory. For an order started on 10 January, an exit on the 10th passes and
                // one on the 9th fails.
                exige(!dada(p.DT_INI_OP) || (dada(c.DT_SAIDA) && c.DT_SAIDA >= p.DT_INI_OP),
                      "A data de saída deve ser igual ou posterior ao início da produção, informado em "
                      "DT_INI_OP do "
                      "Registro K230");
                TLinhaTXT k235 = Linha("K235");
                k235.Data(c.DT_SAIDA).Txt(c.COD_ITEM).Dec(c.QTD, q).Txt(c.COD_INS_SUBST);
                Add(k235);
            }
    }
}

void TBloco_K::WriteRegistroK250(const TRegistroK100& r, int q, bool so) {
    for (const TRegistroK250& p : r.RegistroK250) {
        // The production date is mandatory and must lie within the K100 period, its first and last
        // day included.
        exige(entre(p.DT_PROD, r.DT_INI, r.DT_FIN), kForaDoK100);
        TLinhaTXT k = Linha("K250");
        k.Data(p.DT_PROD).Txt(p.COD_ITEM).Dec(p.QTD, q);
        Add(k);
        if (!so)
            for (const TRegistroK255& c : p.RegistroK255) {
                TLinhaTXT k255 = Linha("K255");
                k255.Data(c.DT_CONS).Txt(c.COD_ITEM).Dec(c.QTD, q).Txt(c.COD_INS_SUBST);
                Add(k255);
            }
    }
}

void TBloco_K::WriteRegistroK260(const TRegistroK100& r, int q) {
    for (const TRegistroK260& p : r.RegistroK260) {
        // Only the upper limit is tested, so an item that left in an earlier period is accepted.
        // For a January K100, an exit in December passes and one on 1 February fails. An unset
        // date passes as well.
        exige(!dada(p.DT_SAIDA) || p.DT_SAIDA <= r.DT_FIN,
              "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
        TLinhaTXT k = Linha("K260");
        k.Txt(p.COD_OP_OS)
            .Txt(p.COD_ITEM)
            .Data(p.DT_SAIDA)
            .Dec(p.QTD_SAIDA, q)
            .Data(p.DT_RET)
            .Dec(p.QTD_RET, q);
        Add(k);
        for (const TRegistroK265& c : p.RegistroK265) {
            TLinhaTXT k265 = Linha("K265");
            k265.Txt(c.COD_ITEM).Dec(c.QTD_CONS, q).Dec(c.QTD_RET, q);
            Add(k265);
        }
    }
}

void TBloco_K::WriteRegistroK270(const TRegistroK100& r, int q, bool so) {
    for (const TRegistroK270& c : r.RegistroK270) {
        // Positive and negative corrections are separate fields, in K275 too, and the record
        // carries its own period in DT_INI_AP and DT_FIN_AP.
        TLinhaTXT k = Linha("K270");
        k.Data(c.DT_INI_AP)
            .Data(c.DT_FIN_AP)
            .Txt(c.COD_OP_OS)
            .Txt(c.COD_ITEM)
            .Dec(c.QTD_COR_POS, q, true)
            .Dec(c.QTD_COR_NEG, q, true)
            .Txt(c.ORIGEM);
        Add(k);
        // The correction of the item is written in every layout; the simplified one leaves out
        // only its components.
        if (!so)
            for (const TRegistroK275& i : c.RegistroK275) {
                TLinhaTXT k275 = Linha("K275");
                k275.Txt(i.COD_ITEM)
                    .Dec(i.QTD_COR_POS, q, true)
                    .Dec(i.QTD_COR_NEG, q, true)
                    .Txt(i.COD_INS_SUBST);
                Add(k275);
            }
    }
}

void TBloco_K::WriteRegistroK280(const TRegistroK100& r) {
    for (const TRegistroK280& e : r.RegistroK280) {
        // Strictly before the period: for a K100 starting on 1 January, a stock date of 31
        // December passes and 1 January itself fails. Unset dates pass.
        exige(!dada(e.DT_EST) || e.DT_EST < r.DT_INI,
              "A data do estoque que está sendo corrigido deve ser anterior à "
              "data informada no campo DT_INI do Registro K100");
        TLinhaTXT k = Linha("K280");
        k.Data(e.DT_EST)
            .Txt(e.COD_ITEM)
            .Dec(e.QTD_COR_POS, 3, true)
            .Dec(e.QTD_COR_NEG, 3, true)
            .Int(e.IND_EST)
            .Txt(e.COD_PART);
        Add(k);
    }
}

// The items of K290 and K300 (K291/K292, K301/K302): each with a positive quantity.
void TBloco_K::WriteItensK29x(const char* reg, const TOrtaRegistroList<TRegistroK291>& lista, int q) {
    // Built once before the loop, with the register code filled in. For "K292" the message ends in
    // "Registro K292".
    const QString msg = QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, "
                                       "informado em QTD do Registro %1")
                            .arg(QLatin1String(reg));
    for (const TRegistroK291& i : lista) {
        // Zero is refused as well as negative values. Items ahead of the bad one have already been
        // added.
        if (!(i.QTD.raw > 0))
            throw Erro(msg);
        TLinhaTXT k = Linha(reg);
        k.Txt(i.COD_ITEM).Dec(i.QTD, q);
        Add(k);
    }
}

void TBloco_K::WriteRegistroK290(const TRegistroK100& r, int q, bool so) {
    for (const TRegistroK290& p : r.RegistroK290) {
        // The same pairing of code and dates as in K230, applied here to joint production, where
        // the order line itself holds no item or quantity.
        exige(!((!vazio(p.COD_DOC_OP) || dada(p.DT_FIN_OP)) && !dada(p.DT_INI_OP)),
              "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        exige(!(dada(p.DT_INI_OP) || dada(p.DT_FIN_OP)) || !vazio(p.COD_DOC_OP),
              "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
        TLinhaTXT k = Linha("K290");
        k.Data(p.DT_INI_OP).Data(p.DT_FIN_OP).Txt(p.COD_DOC_OP);
        Add(k);
        // The first list is written in every layout, the second only in the full one, so the
        // quantity rule for K292 isn't applied in the simplified layout.
        WriteItensK29x("K291", p.RegistroK291, q);
        if (!so)
            WriteItensK29x("K292", p.RegistroK292, q);
    }
}

void TBloco_K::WriteRegistroK300(const TRegistroK100& r, int q, bool so) {
    for (const TRegistroK300& p : r.RegistroK300) {
        // As in K250, an unset production date fails this check.
        exige(entre(p.DT_PROD, r.DT_INI, r.DT_FIN), kForaDoK100);
        TLinhaTXT k = Linha("K300");
        // The date is the only field of the line; items and quantities follow in K301 and, in the
        // full layout, K302.
        k.Data(p.DT_PROD);
        Add(k);
        WriteItensK29x("K301", p.RegistroK301, q);
        if (!so)
            WriteItensK29x("K302", p.RegistroK302, q);
    }
}

} // namespace ortaga::fiscal::sped::efd
