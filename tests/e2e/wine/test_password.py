"""The password for a few names and areas, from the button and from the
File menu; pressed twice it shows once."""
import kivelda_wine as kw

CASES = [('abc', 0, '00010203'), ('kivelda', 2, '12102347'), ('zzz', 7, '32323203'), ('mno', 5, '17181959')]

checks = kw.Checks()
with kw.Session('password') as s:
    program = s.start()
    for name, area, password in CASES:
        program.set_name(name)
        program.pick_area(area)
        checks.equal(program.wait_text('Edit1', name), name, 'name typed')
        for how in ('button', 'button again', 'File menu'):
            if how == 'File menu':
                s.menu(kw.FILE_ANALYSE)
            else:
                s.click(program.parts()['Button1'])
            checks.equal(program.wait_text('Edit2', password), password, '%s, area %d, %s' % (name, area, how))
            if how == 'button again':  # a stale text, to see the menu replace it
                s.click(program.parts()['Edit2'])
                s.type('7')
                program.wait_text('Edit2', password + '7')
checks.finish()
