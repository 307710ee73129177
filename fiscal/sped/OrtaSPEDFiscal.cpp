/*
 * Assembles the EFD blocks and writes them to one file in a fixed order. The block writers form a
 * chain: each returns at once if its block is already written, and otherwise calls the writer of
 * the block before it, then writes its own. Calling the writer of a late block on a fresh
 * generation therefore pulls in the earlier ones, starting with block 0, where ExigeGeracao is
 * called. The start date of the period decides the flag passed for blocks B, G and K.
 */
#include "OrtaSPEDFiscal.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// First period start, inclusive, for which the block's writer passes true. With kBlocoG, a DT_INI
// of 31/12/2010 gives false and 01/01/2011 gives true; DT_FIN plays no part.
const QDate kBlocoG(2011, 1, 1);
const QDate kBlocoK(2016, 1, 1);
const QDate kBlocoB(2019, 1, 1);

// Null and empty strings both throw; a string of blanks passes. The setters call this before the
// base class setter, so a refused value never reaches it.
void exigeValor(const QString& value, const QString& msg) {
    if (value.isEmpty())
        throw EOrtaSPEDFiscalException(msg);
}

} // namespace

TOrtaSPEDFiscal::TOrtaSPEDFiscal() {
    FBloco_0 = std::make_unique<TBloco_0>();
    FBloco_1 = std::make_unique<TBloco_1>();
    FBloco_B = std::make_unique<TBloco_B>();
    FBloco_C = std::make_unique<TBloco_C>();
    FBloco_D = std::make_unique<TBloco_D>();
    FBloco_E = std::make_unique<TBloco_E>();
    FBloco_G = std::make_unique<TBloco_G>();
    FBloco_H = std::make_unique<TBloco_H>();
    FBloco_K = std::make_unique<TBloco_K>();
    // The other blocks get a non-owning pointer to block 0. FBloco_0 is declared before them in
    // the class, so it is destroyed after them.
    for (TBlocoFiscal* b :
         std::initializer_list<TBlocoFiscal*>{FBloco_1.get(), FBloco_B.get(), FBloco_C.get(), FBloco_D.get(),
                                              FBloco_E.get(), FBloco_G.get(), FBloco_H.get(), FBloco_K.get()})
        b->SetBloco_0(FBloco_0.get());
    // The event objects for 0, D and E take their block's pointer, so the blocks must exist by
    // now.
    FEventsBloco_0 = std::make_unique<TEventsBloco_0>(FBloco_0.get());
    FEventsBloco_B = std::make_unique<TEventsBloco_B>();
    FEventsBloco_C = std::make_unique<TEventsBloco_C>();
    FChecksBloco_C = std::make_unique<TChecksBloco_C>();
    FEventsBloco_D = std::make_unique<TEventsBloco_D>(FBloco_D.get());
    FEventsBloco_E = std::make_unique<TEventsBloco_E>(FBloco_E.get());
    FBloco_C->SetEventos(FEventsBloco_C.get(), FChecksBloco_C.get());
    AplicaPadroes();
}

TOrtaSPEDFiscal::~TOrtaSPEDFiscal() = default;

// File order, not construction order: block 1 comes after K, just before 9.
std::vector<TOrtaSPED*> TOrtaSPEDFiscal::Blocos() const {
    return {FBloco_0.get(), FBloco_B.get(), FBloco_C.get(), FBloco_D.get(), FBloco_E.get(),
            FBloco_G.get(), FBloco_H.get(), FBloco_K.get(), FBloco_1.get(), FBloco_9.get()};
}

void TOrtaSPEDFiscal::SetPath(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio!"));
    // The qualified name is needed: a plain SetPath would call this method again without end.
    TComponenteEFD::SetPath(Value);
}

void TOrtaSPEDFiscal::SetDelimitador(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio!"));
    TComponenteEFD::SetDelimitador(Value);
}

void TOrtaSPEDFiscal::SetCurMascara(const QString& Value) {
    exigeValor(Value, QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #"));
    TComponenteEFD::SetCurMascara(Value);
}

void TOrtaSPEDFiscal::CopiaPeriodoPara0000() {
    FBloco_0->Registro0000()->DT_INI = DT_INI();
    FBloco_0->Registro0000()->DT_FIN = DT_FIN();
}

void TOrtaSPEDFiscal::Erro(const QString& msg) const {
    throw EOrtaSPEDFiscalException(msg);
}

void TOrtaSPEDFiscal::EscreveArquivo() {
    WriteBloco_0();
    WriteBloco_B();
    WriteBloco_C(true);
    WriteBloco_D();
    WriteBloco_E();
    WriteBloco_G();
    WriteBloco_H();
    WriteBloco_K();
    WriteBloco_1();
    WriteBloco_9();
}

void TOrtaSPEDFiscal::WriteBloco_0() {
    TBloco_0* b = FBloco_0.get();
    if (b->Gravado())
        return;
    ExigeGeracao();
    b->WriteRegistro0000();
    b->WriteRegistro0001();
    b->WriteRegistro0990();
    // The census is taken after the three registers are written, so their lines can be counted;
    // the guard above keeps block 0 from being added twice.
    AdicionaCensoBloco(b->Censo());
    Descarrega(b);
}

void TOrtaSPEDFiscal::WriteBloco_B() {
    if (FBloco_B->Gravado())
        return;
    WriteBloco_0();
    WriteBlocoEFD(FBloco_B.get(), DT_INI() >= kBlocoB);
}

void TOrtaSPEDFiscal::WriteBloco_C(bool FechaBloco) {
    TBloco_C* b = FBloco_C.get();
    if (b->Gravado())
        return;
    WriteBloco_B();
    WriteBlocoEmPartes(b, FechaBloco);
}

void TOrtaSPEDFiscal::WriteBloco_D() {
    if (FBloco_D->Gravado())
        return;
    // Passing true closes block C even when the caller has so far written it only in batches.
    WriteBloco_C(true);
    WriteBlocoEFD(FBloco_D.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_E() {
    if (FBloco_E->Gravado())
        return;
    WriteBloco_D();
    WriteBlocoEFD(FBloco_E.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_G() {
    if (FBloco_G->Gravado())
        return;
    WriteBloco_E();
    WriteBlocoEFD(FBloco_G.get(), DT_INI() >= kBlocoG);
}

void TOrtaSPEDFiscal::WriteBloco_H() {
    if (FBloco_H->Gravado())
        return;
    WriteBloco_G();
    WriteBlocoEFD(FBloco_H.get(), true);
}

void TOrtaSPEDFiscal::WriteBloco_K() {
    if (FBloco_K->Gravado())
        return;
    WriteBloco_H();
    WriteBlocoEFD(FBloco_K.get(), DT_INI() >= kBlocoK);
}

void TOrtaSPEDFiscal::WriteBloco_1() {
    if (FBloco_1->Gravado())
        return;
    WriteBloco_K();
    WriteBlocoEFD(FBloco_1.get(), true);
}

void TOrtaSPEDFiscal::LimpaRegistros() {
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (TOrtaSPED* b : {static_cast<TOrtaSPED*>(FBloco_0.get()), static_cast<TOrtaSPED*>(FBloco_1.get()),
                         static_cast<TOrtaSPED*>(FBloco_B.get()), static_cast<TOrtaSPED*>(FBloco_C.get()),
                         static_cast<TOrtaSPED*>(FBloco_D.get()), static_cast<TOrtaSPED*>(FBloco_E.get()),
                         static_cast<TOrtaSPED*>(FBloco_G.get()), static_cast<TOrtaSPED*>(FBloco_H.get()),
                         static_cast<TOrtaSPED*>(FBloco_K.get()), static_cast<TOrtaSPED*>(FBloco_9.get())})
        b->LimpaRegistros();
}

} // namespace ortaga::fiscal::sped::efd
