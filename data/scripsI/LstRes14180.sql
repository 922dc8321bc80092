-- Annual summary of model 180 (procedure SPLstRes14180 of the models' catalog): one
-- row per landlord line (landlord, key and property) of the stored returns.
-- Named parameters (the seven of the call, all text):
--   empini, empfin   the company range
--   clave            the key ("A", "B"), a blank for every key
--   ejer, apli       the fiscal year and the application
--   regimen          the payroll regime (model 180 keeps none: not used)
--   usuario, admin   the user's code, and "1" when the user is the administrator: the
--                    companies the family's permissions bar to the user are left out
--   orden            "1" by NIF, "2" by name, within each company
-- Columns: emp, nifdec (the declarant), nif, nombre, clave, base, retencion (the
-- totalled amounts), porcentaje, ejedev (year the income accrued, as text), refcat.
WITH r AS (
  SELECT m.emp, m.cif AS nifdec, m.b180_nif AS nif,
         TRIM(COALESCE(m.b180_ape1, '') || CASE WHEN COALESCE(m.b180_ape2, '') <> '' THEN ' ' || m.b180_ape2 ELSE '' END
              || CASE WHEN COALESCE(m.b180_nom, '') <> '' THEN ' ' || m.b180_nom ELSE '' END) AS nombre,
         m.b180_cla AS clave,
         COALESCE(m.b180ertb, 0) AS base, COALESCE(m.b180ertc, 0) AS retencion, COALESCE(m.b180_irp, 0) AS porcentaje,
         CASE WHEN COALESCE(m.b180_eje, 0) = 0 THEN '' ELSE CAST(m.b180_eje AS VARCHAR(4)) END AS ejedev, m.b180_refcat AS refcat, m.b180_cod AS cod
  FROM mod180 m
  WHERE m.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND (CAST(:admin AS INTEGER) = 1 OR CAST(m.emp AS INTEGER) NOT IN (
      SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p
      WHERE p.usu = CAST(:usuario AS VARCHAR(3)) AND p.apli = CAST(:apli AS VARCHAR(1)) AND p.emp IS NOT NULL
        AND ((CAST(:apli AS VARCHAR(1)) = 'N' AND p.regimen = CAST(:regimen AS VARCHAR(1)))
             OR (CAST(:apli AS VARCHAR(1)) <> 'N' AND p.deneg = 1))))
    AND m.ano = CAST(:ejer AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
    AND m.b180_cod <> 999999
    AND (TRIM(CAST(:clave AS VARCHAR(1))) = '' OR m.b180_cla = TRIM(CAST(:clave AS VARCHAR(1))))
)
SELECT emp, nifdec, nif, nombre, clave, base, retencion, porcentaje, ejedev, refcat
FROM r
ORDER BY emp, CASE WHEN CAST(:orden AS VARCHAR(1)) = '2' THEN nombre ELSE nif END, nif, clave, cod
