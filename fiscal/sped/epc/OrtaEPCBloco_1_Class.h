/*
 * Builds and writes Block 1: callers create records through the New methods, fill the returned
 * objects, write the block and then close it. The New methods fix the tree's shape, since a child
 * is attached to the last parent created, so records must be created in file order.
 * WriteRegistro1001 writes the opening line and the records, WriteRegistro1990 the closing line,
 * and the Count methods report the lines written so far. The opening and closing records belong to
 * the block, and callers get plain pointers to them.
 */
#pragma once

#include "OrtaEPCBloco_1.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block 1 of the EFD Contribuições file. Registers go under the last parent of their chain; creating one
// without its parent raises. The block writes the values as the caller left them.
class TBloco_1 : public TBlocoAbreFecha<TRegistro1001, TRegistro1990, &TRegistro1990::QTD_LIN_1> {
public:
    // CriaRegistros has to run here because the New methods use FAbertura without a null check.
    TBloco_1() : TBlocoAbreFecha('1') { CriaRegistros(); }

    // Creates nothing despite its name: it returns the one opening record, so repeated calls give
    // the same object as Registro1001().
    TRegistro1001* Registro1001New() { return FAbertura.get(); }
    TRegistro1010* Registro1010New() { return FAbertura->Registro1010.New(); }
    // The two codes passed to UltimoPai name the child asked for and the parent required. Only the
    // last 1010 is considered, so a 1011 cannot be added to an earlier one through this method.
    TRegistro1011* Registro1011New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1010, "1011", "1010")
            ->Registro1011.New();
    }
    TRegistro1020* Registro1020New() { return FAbertura->Registro1020.New(); }
    TRegistro1050* Registro1050New() { return FAbertura->Registro1050.New(); }
    TRegistro1100* Registro1100New() { return FAbertura->Registro1100.New(); }
    // Once a new 1100 exists, this method attaches to it and no longer to the one before.
    TRegistro1101* Registro1101New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1100, "1101", "1100")
            ->Registro1101.New();
    }
    // Takes the last 1101 of the last 1100 and returns the address of its single 1102 member. With
    // a first 1100 that has a 1101 and a second 1100 that has none, the call raises; it does not
    // fall back to the first. A repeated call for the same 1101 returns the same object with its
    // values intact. The line is written only if the CST of that 1101 is 53 to 56 or 63 to 66.
    TRegistro1102* Registro1102New() {
        return &efd::UltimoPai<EOrtaSPEDException>(
                    efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1100, "1102", "1100")->Registro1101,
                    "1102", "1101")
                    ->Registro1102;
    }
    TRegistro1200* Registro1200New() { return FAbertura->Registro1200.New(); }
    TRegistro1210* Registro1210New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1200, "1210", "1200")
            ->Registro1210.New();
    }
    // 1210 and 1220 are siblings: both need only a 1200, and the order in which they are created
    // does not matter to the file.
    TRegistro1220* Registro1220New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1200, "1220", "1200")
            ->Registro1220.New();
    }
    TRegistro1300* Registro1300New() { return FAbertura->Registro1300.New(); }
    TRegistro1500* Registro1500New() { return FAbertura->Registro1500.New(); }
    TRegistro1501* Registro1501New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1500, "1501", "1500")
            ->Registro1501.New();
    }
    // Same two-step search as Registro1102New, in the COFINS branch; whether the line is written
    // depends on CST_COFINS.
    TRegistro1502* Registro1502New() {
        return &efd::UltimoPai<EOrtaSPEDException>(
                    efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1500, "1502", "1500")->Registro1501,
                    "1502", "1501")
                    ->Registro1502;
    }
    TRegistro1600* Registro1600New() { return FAbertura->Registro1600.New(); }
    TRegistro1610* Registro1610New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1600, "1610", "1600")
            ->Registro1610.New();
    }
    TRegistro1620* Registro1620New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1600, "1620", "1600")
            ->Registro1620.New();
    }
    TRegistro1700* Registro1700New() { return FAbertura->Registro1700.New(); }
    TRegistro1800* Registro1800New() { return FAbertura->Registro1800.New(); }
    TRegistro1809* Registro1809New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->Registro1800, "1809", "1800")
            ->Registro1809.New();
    }
    TRegistro1900* Registro1900New() { return FAbertura->Registro1900.New(); }

    TRegistro1001* Registro1001() const { return FAbertura.get(); }
    TRegistro1990* Registro1990() const { return FFechamento.get(); }

    // The opening line has to come first, as the records follow it in the file.
    void WriteRegistro1001() {
        WriteAbertura();
        WriteRegistros();
    }
    // Call this after WriteRegistro1001, because the closing record carries the line count of the
    // block.
    void WriteRegistro1990() { WriteFechamento(); }

    // Lines written per register.
    int Registro1010Count() const { return LinhasDoRegistro("1010"); }
    int Registro1011Count() const { return LinhasDoRegistro("1011"); }
    int Registro1020Count() const { return LinhasDoRegistro("1020"); }
    int Registro1050Count() const { return LinhasDoRegistro("1050"); }
    int Registro1100Count() const { return LinhasDoRegistro("1100"); }
    int Registro1101Count() const { return LinhasDoRegistro("1101"); }
    // Can be lower than Registro1101Count: three 1101 records with CST 50, 53 and 66 give three
    // 1101 lines but two 1102 lines.
    int Registro1102Count() const { return LinhasDoRegistro("1102"); }
    int Registro1200Count() const { return LinhasDoRegistro("1200"); }
    int Registro1210Count() const { return LinhasDoRegistro("1210"); }
    int Registro1220Count() const { return LinhasDoRegistro("1220"); }
    int Registro1300Count() const { return LinhasDoRegistro("1300"); }
    int Registro1500Count() const { return LinhasDoRegistro("1500"); }
    int Registro1501Count() const { return LinhasDoRegistro("1501"); }
    int Registro1502Count() const { return LinhasDoRegistro("1502"); }
    int Registro1600Count() const { return LinhasDoRegistro("1600"); }
    int Registro1610Count() const { return LinhasDoRegistro("1610"); }
    int Registro1620Count() const { return LinhasDoRegistro("1620"); }
    int Registro1700Count() const { return LinhasDoRegistro("1700"); }
    int Registro1800Count() const { return LinhasDoRegistro("1800"); }
    int Registro1809Count() const { return LinhasDoRegistro("1809"); }
    int Registro1900Count() const { return LinhasDoRegistro("1900"); }

protected:
    void WriteArvore() override;
    // The codes stand in the order in which a parent and its children are written, with the
    // opening and closing registers included. A new register needs its code here as well as its
    // place in WriteArvore.
    std::span<const char* const> OrdemCenso() const override {
        // The array is static because the returned span only points at it; an ordinary local array
        // would be gone when the caller reads it.
        static constexpr const char* kOrdem[] = {
            "1001", "1010", "1011", "1020", "1050", "1100", "1101", "1102", "1200", "1210", "1220", "1300",
            "1500", "1501", "1502", "1600", "1610", "1620", "1700", "1800", "1809", "1900", "1990"};
        return kOrdem;
    }

private:
    // A Linha method writes exactly one line. A Grava method exists for registers with children,
    // calls the Linha of its own register first and then descends.
    void Linha1011(const TRegistro1011& r);
    void Linha1010(const TRegistro1010& r);
    void Grava1010(const TRegistro1010& r);
    void Linha1020(const TRegistro1020& r);
    void Linha1050(const TRegistro1050& r);
    void Linha1102(const TRegistro1102& r);
    void Linha1101(const TRegistro1101& r);
    void Grava1101(const TRegistro1101& r);
    void Linha1100(const TRegistro1100& r);
    void Grava1100(const TRegistro1100& r);
    void Linha1210(const TRegistro1210& r);
    void Linha1220(const TRegistro1220& r);
    void Linha1200(const TRegistro1200& r);
    void Grava1200(const TRegistro1200& r);
    void Linha1300(const TRegistro1300& r);
    void Linha1502(const TRegistro1502& r);
    void Linha1501(const TRegistro1501& r);
    void Grava1501(const TRegistro1501& r);
    void Linha1500(const TRegistro1500& r);
    void Grava1500(const TRegistro1500& r);
    void Linha1610(const TRegistro1610& r);
    void Linha1620(const TRegistro1620& r);
    void Linha1600(const TRegistro1600& r);
    void Grava1600(const TRegistro1600& r);
    void Linha1700(const TRegistro1700& r);
    void Linha1809(const TRegistro1809& r);
    void Linha1800(const TRegistro1800& r);
    void Grava1800(const TRegistro1800& r);
    void Linha1900(const TRegistro1900& r);
};

} // namespace ortaga::fiscal::sped::epc
