-- Rent withholdings of one company for model 180, over the withholding lines of its
-- journal. Procedure SPlstRetenc16. Named parameters, in the order of the call:
--   cuentadesde, cuentahasta  first and last withholding account (4751 and zeros, 4751
--                              and nines, to the company's account length)
--   fechadesde, fechahasta    first and last day of the year
--   actividaddesde, actividadhasta  range of activity codes of the lines (dia_cen), as
--                              text: "001" to "999" is every activity. The accounting program keeps no activities:
--                              the range is not applied.
--   clavedesde, clavehasta    range of withholding keys (dia_cl190): "U" to "U", rents
--   porinmueble               "S": one row per property (dia_refcat); anything else: the
--                              properties of a perceptor together (RefCat empty)
--   nif                       one blank (or empty): every perceptor; else that NIF only
--   ejercicio, empresa, apli  the fiscal year, the company and its application
--   totales                   "S": the total rows (Tipo 2 and 0) are added
-- Rows, ordered by dia_nif, RefCat, dia_tip, Tipo:
--   Tipo 1  one per perceptor NIF, property and type of the lines (dia_tip, 1 money, 2 in
--           kind; empty as 1): dia_Basei the sum of the bases, Reten the credits minus
--           debits; Ape1, Ape2, Nom and Ndir from the perceptor's principal address
--           (lowest address number among those marked principal), empty and 0 without one
--   Tipo 2  with totales, one per perceptor: its sums over its properties and types
--   Tipo 0  with totales, one for the company: the sums of all its lines (dia_nif empty)
-- A NIF is gathered in upper case, however the lines typed it, and its principal entry is
-- found through the directory's key as written in capitals: an entry held in capitals and
-- in lower case names the perceptor once; one held only otherwise is left to the
-- generation's look-up of the principal address.
-- Lines without NIF are gathered under an empty NIF; lines without property under an
-- empty reference.
WITH lineas AS (
    SELECT COALESCE(UPPER(dia_nif), '') AS dia_nif,
           CASE WHEN :porinmueble = 'S' THEN COALESCE(dia_refcat, '') ELSE '' END AS refcat,
           COALESCE(dia_tip, 1) AS dia_tip, COALESCE(dia_basei, 0) AS base,
           COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0) AS reten, 0 AS todas
    FROM diario
    WHERE dia_cuent >= :cuentadesde AND dia_cuent <= :cuentahasta
      AND dia_fecha >= :fechadesde AND dia_fecha <= :fechahasta
      AND TRIM(dia_cl190) >= :clavedesde AND TRIM(dia_cl190) <= :clavehasta
      AND (TRIM(COALESCE(:nif, '')) = '' OR UPPER(dia_nif) = UPPER(:nif))
)
SELECT t.Tipo AS Tipo, t.dia_nif AS dia_nif, COALESCE(d.dir_ape1, '') AS Ape1, COALESCE(d.dir_ape2, '') AS Ape2,
       COALESCE(d.dir_nom, '') AS Nom, t.dia_basei AS dia_Basei, t.reten AS Reten, t.refcat AS RefCat,
       COALESCE(d.dir_ndir, 0) AS Ndir, t.dia_tip AS dia_tip
FROM (
    SELECT 1 AS Tipo, l.dia_nif, l.refcat, l.dia_tip, SUM(l.base) AS dia_basei, SUM(l.reten) AS reten
    FROM lineas l GROUP BY l.dia_nif, l.refcat, l.dia_tip
    UNION ALL
    SELECT 2, l.dia_nif, '', 0, SUM(l.base), SUM(l.reten) FROM lineas l WHERE :totales = 'S' GROUP BY l.dia_nif
    UNION ALL
    SELECT 0, '', '', 0, SUM(l.base), SUM(l.reten) FROM lineas l WHERE :totales = 'S' GROUP BY l.todas
) t
LEFT JOIN zavoruzadi.dircon d ON t.Tipo = 1 AND d.dir_nif = t.dia_nif
     AND d.dir_ndir = (SELECT MIN(p.dir_ndir) FROM zavoruzadi.dircon p WHERE p.dir_nif = t.dia_nif AND p.dir_prin = 'S')
ORDER BY t.dia_nif, t.refcat, t.dia_tip, t.Tipo
