#pragma once

#include "OrtaEFDBloco_0.h"
#include "OrtaEFDBloco_1.h"
#include "OrtaEFDBloco_9.h"
#include "OrtaEFDBloco_B.h"
#include "OrtaEFDBloco_C.h"
#include "OrtaEFDBloco_D.h"
#include "OrtaEFDBloco_E.h"
#include "OrtaEFDBloco_G.h"
#include "OrtaEFDBloco_H.h"
#include "OrtaEFDBloco_K.h"
#include "OrtaEFDComponente.h"
#include "OrtaEFDEventos.h"

namespace ortaga::fiscal::sped::efd {

// Writes one EFD ICMS/IPI file: the caller fills the registers through the blocks' creating operations,
// sets the folder, file name and period and calls SaveFileTXT. Blocks are written in the order
// 0 B C D E G H K 1 9 into one file; block 9 gets the census of every register code.
class TOrtaSPEDFiscal : public TComponenteEFD {
public:
    TOrtaSPEDFiscal();
    ~TOrtaSPEDFiscal() override;

    // An empty folder, delimiter or mask is refused at once.
    void SetPath(const QString& Value);
    void SetDelimitador(const QString& Value);
    void SetCurMascara(const QString& Value);

    TBloco_0* Bloco_0() const { return FBloco_0.get(); }
    TBloco_1* Bloco_1() const { return FBloco_1.get(); }
    TBloco_B* Bloco_B() const { return FBloco_B.get(); }
    TBloco_C* Bloco_C() const { return FBloco_C.get(); }
    TBloco_D* Bloco_D() const { return FBloco_D.get(); }
    TBloco_E* Bloco_E() const { return FBloco_E.get(); }
    TBloco_G* Bloco_G() const { return FBloco_G.get(); }
    TBloco_H* Bloco_H() const { return FBloco_H.get(); }
    TBloco_K* Bloco_K() const { return FBloco_K.get(); }

    // Hooks around register lines and the check that may leave C100 documents out.
    TEventsBloco_0* EventsBloco_0() const { return FEventsBloco_0.get(); }
    TEventsBloco_B* EventsBloco_B() const { return FEventsBloco_B.get(); }
    TEventsBloco_C* EventsBloco_C() const { return FEventsBloco_C.get(); }
    TChecksBloco_C* ChecksBloco_C() const { return FChecksBloco_C.get(); }
    TEventsBloco_D* EventsBloco_D() const { return FEventsBloco_D.get(); }
    TEventsBloco_E* EventsBloco_E() const { return FEventsBloco_E.get(); }

    void WriteBloco_0();
    void WriteBloco_B();
    // Block C may be written in batches: FechaBloco false writes the documents held so far.
    void WriteBloco_C(bool FechaBloco);
    void WriteBloco_D();
    void WriteBloco_E();
    void WriteBloco_G();
    void WriteBloco_H();
    void WriteBloco_K();
    void WriteBloco_1();
    void CancelaGeracao() { EncerraGeracao(); }
    void LimpaRegistros() override;

protected:
    std::vector<TOrtaSPED*> Blocos() const override;
    void CopiaPeriodoPara0000() override;
    void EscreveArquivo() override;
    void WriteAntesDoBloco9() override { WriteBloco_1(); }
    void ZeraTotais() override { FBloco_0->Registro0990()->QTD_LIN_0 = 0; }
    [[noreturn]] void Erro(const QString& msg) const override;

private:
    std::unique_ptr<TBloco_0> FBloco_0;
    std::unique_ptr<TBloco_1> FBloco_1;
    std::unique_ptr<TBloco_B> FBloco_B;
    std::unique_ptr<TBloco_C> FBloco_C;
    std::unique_ptr<TBloco_D> FBloco_D;
    std::unique_ptr<TBloco_E> FBloco_E;
    std::unique_ptr<TBloco_G> FBloco_G;
    std::unique_ptr<TBloco_H> FBloco_H;
    std::unique_ptr<TBloco_K> FBloco_K;
    std::unique_ptr<TEventsBloco_0> FEventsBloco_0;
    std::unique_ptr<TEventsBloco_B> FEventsBloco_B;
    std::unique_ptr<TEventsBloco_C> FEventsBloco_C;
    std::unique_ptr<TChecksBloco_C> FChecksBloco_C;
    std::unique_ptr<TEventsBloco_D> FEventsBloco_D;
    std::unique_ptr<TEventsBloco_E> FEventsBloco_E;
};

} // namespace ortaga::fiscal::sped::efd
